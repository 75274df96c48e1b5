/*
 * Joins the render world's masks while enabled and turns the sprite's opaque rectangles into
 * whole-pixel screen rectangles on request.
 */
#include "platform/render/sprite_mask.h"

#include <algorithm>
#include <cmath>

#include "platform/render/render_world.h"

namespace platform {

void SpriteMask::OnEnable() { RenderWorld::Get().AddMask(this); }
void SpriteMask::OnDisable() {
  if (RenderWorld* w = RenderWorld::Find()) w->RemoveMask(this);
}

void SpriteMask::AppendScreenRects(const Affine2D& worldToScreen, std::vector<RectInt>& out) const {
  if (!sprite) return;
  Affine2D m = worldToScreen * GetTransform().LocalToWorld();
  float ppu = sprite->pixelsPerUnit;
  // Moves the pivot to the origin, still in art pixels; the division by ppu then gives local
  // units.
  float ox = -sprite->pivotX * sprite->width, oy = -sprite->pivotY * sprite->height;
  for (const Rect& r : sprite->opaqueRects) {
    Vec2 a = m.Apply({(r.x + ox) / ppu, (r.y + oy) / ppu});
    Vec2 b = m.Apply({(r.xMax() + ox) / ppu, (r.yMax() + oy) / ppu});
    // Screen y runs opposite to local y and scales may be negative, so the two mapped corners are
    // sorted first. Rectangles that round to no width or height are dropped.
    int x0 = static_cast<int>(std::lround(std::min(a.x, b.x))),
        x1 = static_cast<int>(std::lround(std::max(a.x, b.x)));
    int y0 = static_cast<int>(std::lround(std::min(a.y, b.y))),
        y1 = static_cast<int>(std::lround(std::max(a.y, b.y)));
    if (x1 > x0 && y1 > y0) out.push_back({x0, y0, x1 - x0, y1 - y0});
  }
}

}  // namespace platform
