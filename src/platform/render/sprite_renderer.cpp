/*
 * Draws one sprite at its object's transform, either at its own size or nine-sliced to `size`.
 * LocalRectOf supplies the rectangle about the pivot for both the bounds and the drawing, and
 * DrawContent maps it to the screen through the camera and object transforms.
 */
#include "platform/render/sprite_renderer.h"

#include <algorithm>

#include "platform/render/graphics.h"
#include "platform/render/sprite_drawing.h"
#include "platform/render/sprite_registry.h"
#include "platform/runtime/game_object.h"

namespace platform {

void SpriteRenderer::SetSprite(const std::string& path) { sprite = Graphics::Sprites().Get(path); }

namespace {

Rect LocalRectOf(const SpriteRenderer& r) {
  const Sprite& s = *r.sprite;
  if (r.drawMode == SpriteDrawMode::Sliced)
    return {-s.pivotX * r.size.x, -s.pivotY * r.size.y, r.size.x, r.size.y};
  return SpriteLocalRect(s);
}

}  // namespace

Rect SpriteRenderer::WorldBounds() const {
  if (!sprite) return {};
  Rect l = LocalRectOf(*this);
  Affine2D m = GetTransform().LocalToWorld();
  Vec2 p[4] = {m.Apply({l.x, l.y}), m.Apply({l.xMax(), l.y}), m.Apply({l.x, l.yMax()}),
               m.Apply({l.xMax(), l.yMax()})};
  // A rotated rectangle can have its extremes at any corner, so all four are mapped and enclosed.
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (const Vec2& q : p) {
    x0 = std::min(x0, q.x);
    x1 = std::max(x1, q.x);
    y0 = std::min(y0, q.y);
    y1 = std::max(y1, q.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

void SpriteRenderer::DrawContent(RenderContext& ctx) {
  if (!sprite || color.a <= 0) return;
  Affine2D m = ctx.worldToScreen * GetTransform().LocalToWorld();
  Rect local = LocalRectOf(*this);
  // Mirrors the rectangle about the pivot: -0.5 to 1.5 becomes -1.5 to 0.5.
  if (flipX) local.x = -local.xMax();
  if (flipY) local.y = -local.yMax();
  Color32 tint(color);
  // The border is in art pixels and `local` in world units, hence 1 / pixelsPerUnit: 20 pixels at
  // 100 per unit are 0.2 units.
  if (drawMode == SpriteDrawMode::Sliced)
    DrawSlicedSprite(*ctx.backend, m, *sprite, local, 1.0f / sprite->pixelsPerUnit, tint, blend);
  else
    DrawSprite(*ctx.backend, m, *sprite, local, tint, flipX, flipY, blend);
}

}  // namespace platform
