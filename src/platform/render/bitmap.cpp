/*
 * Holds pixel access for an RGBA image and its conversion to and from PNG through cairo. Cairo
 * keeps each pixel as one 32-bit premultiplied ARGB word, so writing multiplies colour by alpha
 * and reading divides it out again. Both ways of reading end in FromSurface, which turns a failed
 * load into an empty image.
 */
#include "platform/render/bitmap.h"

#include <cairo.h>

#include <cstdio>
#include <cstring>

namespace platform {

// Outside the image reads as transparent black. At width 10, pixel (3, 2) is number 23 and starts
// at byte 92.
Color32 Bitmap::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return Color32(0, 0, 0, 0);
  const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
  return Color32(p[0], p[1], p[2], p[3]);
}

// Writes outside the image are dropped, so callers may draw over the edge.
void Bitmap::Set(int x, int y, Color32 c) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
}

bool Bitmap::WritePng(const std::string& path) const {
  if (Empty()) {
    std::fprintf(stderr, "[render] no image to write to %s\n", path.c_str());
    return false;
  }
  // cairo wants premultiplied native-endian ARGB.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_surface_flush(surface);
  uint8_t* data = cairo_image_surface_get_data(surface);
  // A row may be padded beyond width * 4 bytes, so rows are stepped by stride.
  int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < width; ++x) {
      const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
      uint32_t a = p[3];
      // Rounds down: 200 at alpha 128 becomes 100.
      uint32_t r = p[0] * a / 255, g = p[1] * a / 255, b = p[2] * a / 255;
      row[x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  }
  // Cairo must be told that its pixel memory was changed directly before it uses the surface
  // again.
  cairo_surface_mark_dirty(surface);
  cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "[render] cannot write %s: %s\n", path.c_str(),
                 cairo_status_to_string(status));
    return false;
  }
  return true;
}

namespace {
struct PngSource {
  std::string_view bytes;
  std::size_t at = 0;
};

// Hands cairo the next bytes, all of the request or an error. The position never passes the end,
// so the subtraction cannot wrap.
cairo_status_t ReadPngBytes(void* closure, unsigned char* data, unsigned int length) {
  auto* src = static_cast<PngSource*>(closure);
  if (src->bytes.size() - src->at < length) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, src->bytes.data() + src->at, length);
  src->at += length;
  return CAIRO_STATUS_SUCCESS;
}

// Reads the width and height from the header, so a huge picture is refused before it is decoded.
bool PngSize(std::string_view bytes, long& w, long& h) {
  static constexpr unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // The 24 bytes cover the signature (8), the chunk length and type (4 each), then width and
  // height (4 each).
  if (bytes.size() < 24 || std::memcmp(bytes.data(), SIGNATURE, 8) != 0) return false;
  if (bytes.substr(12, 4) != "IHDR") return false;
  // PNG stores numbers with the high byte first: 0, 0, 1, 2 reads as 258.
  auto be32 = [&](std::size_t at) {
    long v = 0;
    for (int i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
  };
  w = be32(16);
  h = be32(20);
  return true;
}

// Takes ownership of the surface and destroys it on success and failure alike. Cairo returns an
// error surface rather than null, so the status is what tells a failed load.
Bitmap FromSurface(cairo_surface_t* surface) {
  Bitmap out;
  if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
    int w = cairo_image_surface_get_width(surface);
    int h = cairo_image_surface_get_height(surface);
    out = Bitmap(w, h);
    cairo_surface_flush(surface);
    const uint8_t* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < h; ++y) {
      auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
      for (int x = 0; x < w; ++x) {
        uint32_t v = row[x];
        uint32_t a = v >> 24;
        // Undoes the premultiplying, rounded to nearest; alpha 0 gives 0 instead of dividing by
        // it. The round trip can lose a little: 200 at alpha 128 is stored as 100 and comes back
        // as 199.
        auto un = [a](uint32_t c) { return static_cast<uint8_t>(a ? (c * 255 + a / 2) / a : 0); };
        out.Set(
            x, y,
            Color32(un((v >> 16) & 255), un((v >> 8) & 255), un(v & 255), static_cast<uint8_t>(a)));
      }
    }
  }
  cairo_surface_destroy(surface);
  return out;
}
}  // namespace

Bitmap Bitmap::ReadPng(const std::string& path) {
  return FromSurface(cairo_image_surface_create_from_png(path.c_str()));
}

Bitmap Bitmap::DecodePng(std::string_view bytes, int maxSide) {
  long w = 0, h = 0;
  // The size is checked before cairo decodes anything, so an oversized picture costs no pixel
  // memory.
  if (!PngSize(bytes, w, h) || w <= 0 || h <= 0 || w > maxSide || h > maxSide) return {};
  PngSource src{bytes, 0};
  return FromSurface(cairo_image_surface_create_from_png_stream(&ReadPngBytes, &src));
}

}  // namespace platform
