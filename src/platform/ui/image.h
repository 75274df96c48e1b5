#pragma once

#include <memory>
#include <string>

#include "platform/render/sprite.h"
#include "platform/ui/graphic.h"

namespace platform {

// A sprite (or a plain colour when it has none) filling its rectangle.
class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical };

  std::shared_ptr<Sprite> sprite;
  Type type = Type::Simple;
  bool preserveAspect = false;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1;
  int fillOrigin = 0;  // 0 left / bottom, 1 right / top

  void SetSprite(const std::string& path);
  // Sizes the rectangle to the sprite's own size.
  void SetNativeSize();
  void DrawGraphic(RenderBackend& backend, const Affine2D& toScreen, float alpha) override;
};

}  // namespace platform
