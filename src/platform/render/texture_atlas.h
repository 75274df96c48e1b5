#pragma once

#include <memory>
#include <vector>

#include "platform/render/bitmap.h"
#include "platform/render/texture.h"

namespace platform {

// Packs pictures into a few large textures (shelves, left to right, top to bottom) so a board of
// sprites draws from one or two textures.
class TextureAtlas {
 public:
  explicit TextureAtlas(int pageSize = 1024, int padding = 2)
      : pageSize_(pageSize), padding_(padding) {}

  struct Slot {
    std::shared_ptr<Texture2D> texture;
    RectInt rect;
  };
  // Places the image; a picture larger than a page gets a texture of its own.
  Slot Add(const Bitmap& image);
  void Clear() { pages_.clear(); }
  size_t PageCount() const { return pages_.size(); }

 private:
  struct Page {
    std::shared_ptr<Texture2D> texture;
    int shelfY = 0, shelfHeight = 0, cursorX = 0;
  };
  int pageSize_, padding_;
  std::vector<Page> pages_;
};

}  // namespace platform
