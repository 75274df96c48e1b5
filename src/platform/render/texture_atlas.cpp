/*
 * Places pictures on shared pages and returns the page texture with the picture's rectangle. Slots
 * share ownership, so a page texture outlives Clear() while a slot still holds it.
 */
#include "platform/render/texture_atlas.h"

#include "platform/render/graphics.h"

namespace platform {

TextureAtlas::Slot TextureAtlas::Add(const Bitmap& image) {
  RenderBackend* backend = Graphics::Backend();
  if (!backend || image.Empty()) return {};
  int w = image.width + padding_, h = image.height + padding_;
  // Padding counts here: with the default sizes 1022 pixels still fit, 1023 do not.
  if (w > pageSize_ || h > pageSize_) {
    TextureId id = backend->CreateTexture(image.width, image.height, image.pixels.data());
    return {Texture2D::Adopt(id, image.width, image.height), {0, 0, image.width, image.height}};
  }
  // If no page has room, the first pass adds one and the second places the picture there.
  for (int attempt = 0; attempt < 2; ++attempt) {
    for (Page& page : pages_) {
      if (page.cursorX + w > pageSize_) {
        page.shelfY += page.shelfHeight;
        page.shelfHeight = 0;
        page.cursorX = 0;
      }
      if (page.shelfY + h > pageSize_) continue;
      RectInt r{page.cursorX, page.shelfY, image.width, image.height};
      page.cursorX += w;
      // The open shelf can still grow, since nothing lies below it yet.
      page.shelfHeight = std::max(page.shelfHeight, h);
      backend->UpdateTexture(page.texture->id(), r, image.pixels.data(), image.width * 4);
      return {page.texture, r};
    }
    Page page;
    TextureId id = backend->CreateTexture(pageSize_, pageSize_, nullptr);
    page.texture = Texture2D::Adopt(id, pageSize_, pageSize_);
    pages_.push_back(page);
  }
  return {};
}

}  // namespace platform
