/*
 * Reads SVG files with librsvg and draws them through cairo into straight-alpha bitmaps. Each
 * public call goes through Open, which loads the document and fills in its size and root
 * attributes. The handle Open returns belongs to the caller: ReadInfo releases it itself, while
 * the two drawing calls pass it to DrawHandle, which releases it whether or not drawing works.
 */
#include "platform/render/svg_rasterizer.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string_view>

namespace platform {

namespace {

void ReadAttributes(const std::string& path, SvgInfo& info) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  std::string text = ss.str();
  size_t open = text.find("<svg");
  if (open == std::string::npos) return;
  size_t close = text.find('>', open);
  std::string tag =
      text.substr(open, close == std::string::npos ? std::string::npos : close - open);
  // The first `name = "value"` in the tag (a std::regex here cost more than drawing the SVG).
  auto attr = [&](std::string_view name) -> std::string {
    auto blank = [](char c) {
      return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    // Goes on to the next occurrence unless the name is followed by = and a double-quoted value,
    // so a longer name such as data-pivot-x is not taken for data-pivot. An absent attribute gives
    // an empty string and leaves the default in `info`.
    for (size_t at = tag.find(name); at != std::string::npos; at = tag.find(name, at + 1)) {
      size_t i = at + name.size();
      while (i < tag.size() && blank(tag[i])) ++i;
      if (i >= tag.size() || tag[i] != '=') continue;
      ++i;
      while (i < tag.size() && blank(tag[i])) ++i;
      if (i >= tag.size() || tag[i] != '"') continue;
      const size_t end = tag.find('"', i + 1);
      if (end == std::string::npos) continue;
      return tag.substr(i + 1, end - i - 1);
    }
    return {};
  };
  std::string pivot = attr("data-pivot");
  // sscanf stores as many numbers as it can read: "0.2" alone sets pivotX and leaves pivotY at its
  // default.
  if (!pivot.empty()) std::sscanf(pivot.c_str(), "%f %f", &info.pivotX, &info.pivotY);
  std::string ppu = attr("data-ppu");
  // The lower bound keeps later divisions by pixelsPerUnit away from zero and negative values.
  if (!ppu.empty()) info.pixelsPerUnit = std::max(0.001f, std::stof(ppu));
  std::string border = attr("data-border");
  if (!border.empty())
    std::sscanf(border.c_str(), "%f %f %f %f", &info.border[0], &info.border[1], &info.border[2],
                &info.border[3]);
}

RsvgHandle* Open(const std::string& path, SvgInfo& info) {
  GError* err = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_file(path.c_str(), &err);
  if (!handle) {
    std::fprintf(stderr, "[render] cannot read SVG %s: %s\n", path.c_str(),
                 err ? err->message : "?");
    if (err) g_error_free(err);
    return nullptr;
  }
  gdouble w = 0, h = 0;
  // There is no intrinsic pixel size when, for example, the width and height are percentages; the
  // logical extent of the whole drawing is used then.
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h)) {
    RsvgRectangle ink{}, logical{};
    rsvg_handle_get_geometry_for_layer(handle, nullptr, nullptr, &ink, &logical, nullptr);
    w = logical.width;
    h = logical.height;
  }
  info.width = static_cast<float>(w);
  info.height = static_cast<float>(h);
  ReadAttributes(path, info);
  return handle;
}

}  // namespace

namespace {
// Declared ahead for the callers below. Unnamed namespace blocks in one source file are the same
// namespace, so this matches the later definition.
Bitmap DrawHandle(const std::string& path, RsvgHandle* handle, int w, int h);
}  // namespace

bool SvgRasterizer::ReadInfo(const std::string& path, SvgInfo& info) {
  RsvgHandle* handle = Open(path, info);
  if (!handle) return false;
  g_object_unref(handle);
  return info.width > 0 && info.height > 0;
}

Bitmap SvgRasterizer::Rasterize(const std::string& path, float scale, SvgInfo* infoOut) {
  SvgInfo info;
  RsvgHandle* handle = Open(path, info);
  if (!handle) return Bitmap();
  // Filled before drawing, so the caller has the size and attributes even if the drawing fails.
  if (infoOut) *infoOut = info;
  // Rounded to the nearest pixel, at least 1: 33 art pixels at scale 1.5 give 49.5, so 50.
  int w = std::max(1, static_cast<int>(std::lround(info.width * scale)));
  int h = std::max(1, static_cast<int>(std::lround(info.height * scale)));
  return DrawHandle(path, handle, w, h);
}

Bitmap SvgRasterizer::RasterizeToSize(const std::string& path, int width, int height) {
  SvgInfo info;
  RsvgHandle* handle = Open(path, info);
  if (!handle) return Bitmap();
  return DrawHandle(path, handle, std::max(1, width), std::max(1, height));
}

namespace {
// Draws the document into w x h pixels (straight, not premultiplied, alpha) and lets go of it.
Bitmap DrawHandle(const std::string& path, RsvgHandle* handle, int w, int h) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(surface);
  RsvgRectangle viewport{0, 0, static_cast<double>(w), static_cast<double>(h)};
  GError* err = nullptr;
  bool ok = rsvg_handle_render_document(handle, cr, &viewport, &err);
  if (!ok) {
    std::fprintf(stderr, "[render] cannot draw SVG %s: %s\n", path.c_str(),
                 err ? err->message : "?");
    if (err) g_error_free(err);
  }
  cairo_destroy(cr);
  // cairo requires a flush before the surface's memory is read directly.
  cairo_surface_flush(surface);
  Bitmap img(w, h);
  const uint8_t* data = cairo_image_surface_get_data(surface);
  int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < h; ++y) {
    // Rows are found through the stride, since cairo may pad them beyond w * 4 bytes.
    auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < w; ++x) {
      uint32_t v = row[x];
      uint32_t a = v >> 24;
      // ARGB32 pixels are native-endian words with alpha in the top byte and colours
      // premultiplied. Dividing by alpha, with a / 2 added to round, undoes that: c = 64 at a =
      // 128 gives 128. Zero alpha gives 0 instead of dividing by zero.
      auto un = [a](uint32_t c) {
        return static_cast<uint8_t>(a ? std::min<uint32_t>(255, (c * 255 + a / 2) / a) : 0);
      };
      img.Set(
          x, y,
          Color32(un((v >> 16) & 255), un((v >> 8) & 255), un(v & 255), static_cast<uint8_t>(a)));
    }
  }
  cairo_surface_destroy(surface);
  g_object_unref(handle);
  return ok ? img : Bitmap();
}
}  // namespace

}  // namespace platform
