/*
 * Keeps pixels in memory and copies them to the render backend only when the id is asked for.
 * Changes just set dirty_, so several changes before the next id() cost one upload. Adopted
 * textures hold no pixels here: loading does nothing and alpha reads give 0.
 */
#include "platform/render/texture.h"

#include <algorithm>

#include "platform/render/graphics.h"

namespace platform {

Texture2D::Texture2D(int width, int height, TextureFormat format)
    : width_(std::max(0, width)), height_(std::max(0, height)), format_(format) {
  size_t bpp = format == TextureFormat::RGBA32 ? 4 : 1;
  data_.assign(static_cast<size_t>(width_) * height_ * bpp, 0);
}

// Adopted ids are destroyed too. The backend can already be gone, in which case nothing is
// released.
Texture2D::~Texture2D() {
  if (id_ && Graphics::Backend()) Graphics::Backend()->DestroyTexture(id_);
}

std::shared_ptr<Texture2D> Texture2D::Adopt(TextureId id, int width, int height) {
  auto t = std::make_shared<Texture2D>(0, 0, TextureFormat::RGBA32);
  t->width_ = width;
  t->height_ = height;
  t->id_ = id;
  t->dirty_ = false;
  t->adopted_ = true;
  return t;
}

void Texture2D::LoadRawTextureData(const uint8_t* data, size_t size) {
  if (adopted_ || !data) return;
  std::copy(data, data + std::min(size, data_.size()), data_.begin());
  dirty_ = true;
}

uint8_t Texture2D::AlphaAt(int x, int y) const {
  if (adopted_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  size_t i = static_cast<size_t>(y) * width_ + x;
  // In a texture 4 wide, pixel (1, 2) has index 9, and its RGBA alpha is byte 39.
  return format_ == TextureFormat::Alpha8 ? data_[i] : data_[i * 4 + 3];
}

void Texture2D::Apply() { dirty_ = true; }

TextureId Texture2D::id() {
  RenderBackend* backend = Graphics::Backend();
  // Without a backend dirty_ stays set, so a later call still uploads.
  if (!backend || adopted_ || !dirty_) return id_;
  // The backend takes top-to-bottom RGBA rows.
  std::vector<uint8_t> rgba(static_cast<size_t>(width_) * height_ * 4);
  for (int y = 0; y < height_; ++y) {
    // Flips the rows: with height 4, output row 0 reads stored row 3.
    int src = height_ - 1 - y;
    for (int x = 0; x < width_; ++x) {
      uint8_t* d = &rgba[(static_cast<size_t>(y) * width_ + x) * 4];
      size_t i = static_cast<size_t>(src) * width_ + x;
      if (format_ == TextureFormat::Alpha8) {
        d[0] = d[1] = d[2] = 255;
        d[3] = data_[i];
      } else {
        std::copy(&data_[i * 4], &data_[i * 4] + 4, d);
      }
    }
  }
  if (!id_) {
    id_ = backend->CreateTexture(width_, height_, rgba.data());
  } else {
    backend->UpdateTexture(id_, {0, 0, width_, height_}, rgba.data(), width_ * 4);
  }
  dirty_ = false;
  return id_;
}

}  // namespace platform
