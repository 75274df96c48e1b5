/*
 * Registers a renderer with the render world while it is enabled, and repeats its drawing for each
 * visible mask rectangle.
 */
#include "platform/render/renderer.h"

#include "platform/render/render_world.h"
#include "platform/render/sorting_layer.h"

namespace platform {

void Renderer::SetSortingLayerName(const std::string& name) {
  sortingLayerName_ = name;
  sortingLayerID_ = SortingLayer::NameToID(name);
}

void Renderer::OnEnable() {
  // A negative id means the name has not been resolved yet.
  if (sortingLayerID_ < 0) sortingLayerID_ = SortingLayer::NameToID(sortingLayerName_);
  RenderWorld::Get().AddDrawable(this);
}

void Renderer::OnDisable() {
  if (RenderWorld* w = RenderWorld::Find()) w->RemoveDrawable(this);
}

void Renderer::Draw(RenderContext& ctx) {
  if (maskInteraction == SpriteMaskInteraction::None) {
    DrawContent(ctx);
    return;
  }
  // With no masks in view the inside region is empty, so inside-only content vanishes and
  // outside-only content fills the viewport.
  ClipRegion region = maskInteraction == SpriteMaskInteraction::VisibleInsideMask
                          ? ctx.insideMasks
                          : ctx.insideMasks.Complement(ctx.viewport);
  for (const RectInt& r : region.Rects()) {
    ctx.backend->SetClip(&r);
    DrawContent(ctx);
  }
  // The next drawable expects the viewport clip.
  ctx.backend->SetClip(&ctx.viewport);
}

}  // namespace platform
