/*
 * Allocates the pixel texture on demand.
 */
#include "platform/render/render_texture.h"

namespace platform {

bool RenderTexture::Create() {
  if (width <= 0 || height <= 0) return false;
  // An unchanged size keeps the same texture and its pixels; a changed one replaces the object.
  if (texture_ && texture_->width() == width && texture_->height() == height) return true;
  texture_ = std::make_shared<Texture2D>(width, height, TextureFormat::RGBA32);
  return true;
}

void RenderTexture::Release() { texture_.reset(); }

}  // namespace platform
