/*
 * Draws a sprite into the object's rectangle in the way its type asks for, or the white sprite in
 * the image's colour when it has none. The alpha left by the canvas groups is multiplied in first,
 * and at zero nothing is drawn.
 */
#include "platform/ui/image.h"

#include "platform/render/graphics.h"
#include "platform/render/sprite_drawing.h"
#include "platform/render/sprite_registry.h"
#include "platform/ui/rect_transform.h"

namespace platform {

namespace {
constexpr float kReferencePixelsPerUnit = 100;
}

void Image::SetSprite(const std::string& path) { sprite = Graphics::Sprites().Get(path); }

void Image::SetNativeSize() {
  if (!sprite) return;
  // A sprite 64 pixels wide at 50 pixels per unit gives k = 2 and a width of 128.
  float k = kReferencePixelsPerUnit / sprite->pixelsPerUnit;
  RectTransform* rt = rectTransform();
  // With both anchors at one point, sizeDelta is the size itself and not an addition to the
  // parent's span.
  rt->anchorMax = rt->anchorMin;
  rt->sizeDelta = {sprite->width * k, sprite->height * k};
}

void Image::DrawGraphic(RenderBackend& backend, const Affine2D& m, float alpha) {
  Color c = color;
  c.a *= alpha;
  if (c.a <= 0) return;
  Rect r = rectTransform()->rect();
  Color32 tint(c);
  if (!sprite) {
    auto white = Graphics::Sprites().White();
    if (white) DrawSprite(backend, m, *white, r, tint, false, false, BlendMode::Alpha);
    return;
  }
  if (preserveAspect && type == Type::Simple && sprite->width > 0 && sprite->height > 0) {
    // A 200 x 100 sprite (aspect 2) in a 300 x 100 rectangle is drawn 200 wide, moved in by 50.
    float aspect = sprite->width / sprite->height;
    if (r.width / r.height > aspect) {
      float w = r.height * aspect;
      r.x += (r.width - w) * 0.5f;
      r.width = w;
    } else {
      float h = r.width / aspect;
      r.y += (r.height - h) * 0.5f;
      r.height = h;
    }
  }
  switch (type) {
    case Type::Sliced:
      DrawSlicedSprite(backend, m, *sprite, r, kReferencePixelsPerUnit / sprite->pixelsPerUnit,
                       tint, BlendMode::Alpha);
      break;
    case Type::Filled:
      DrawFilledSprite(backend, m, *sprite, r, fillAmount, fillMethod == FillMethod::Vertical,
                       fillOrigin == 1, tint, BlendMode::Alpha);
      break;
    case Type::Simple:
      DrawSprite(backend, m, *sprite, r, tint, false, false, BlendMode::Alpha);
      break;
  }
}

}  // namespace platform
