#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "platform/render/screen.h"
#include "platform/render/sprite.h"
#include "platform/render/texture_atlas.h"

namespace platform {

// Sprites by resource path ("UI/CollectIcon/N1" is <root>/UI/CollectIcon/N1.svg), drawn once from
// our SVG art at the screen's scale and kept in the atlas.
class SpriteRegistry {
 public:
  void SetRoot(const std::string& root) { root_ = root; }
  const std::string& Root() const { return root_; }
  // Texture pixels per art pixel; set before the first sprite loads.
  void SetScale(float scale) { scale_ = scale > 0 ? scale : 1; }
  float Scale() const { return scale_; }
  // The scale for a screen of that size: a little larger than its longer side needs against the
  // reference's longer side, so sprites drawn smaller stay crisp, upright or lying.
  static float ScaleForScreen(int width, int height) {
    const int longer = width > height ? width : height;
    return 1.15f * static_cast<float>(longer) / static_cast<float>(Screen::REFERENCE_HEIGHT);
  }

  // The sprite, or null (one log line per path) when no SVG of that path exists; null without a
  // line for an empty path, which asks for no art.
  std::shared_ptr<Sprite> Get(const std::string& path);
  bool Exists(const std::string& path) const;
  // Registers a sprite the game made (a generated mask, a solid square) under a path.
  void Add(const std::string& path, std::shared_ptr<Sprite> sprite) {
    sprites_[path] = std::move(sprite);
    sizes_.erase(path);
  }
  // A white square of 4 x 4 art pixels: solid colour images and particles use it.
  std::shared_ptr<Sprite> White();
  // The same picture drawn from its SVG at exactly width x height texture pixels, for a sprite
  // that keeps being drawn at that size on screen: a blit at the texture's own size is far
  // cheaper than a scaled one and at least as sharp. Null until the size is asked for again in a
  // later frame, for sprites that have no SVG, and past a few sizes per sprite (a size that keeps
  // changing, as in a scale tween, stays a scaled blit).
  const Sprite* AtSize(const Sprite& sprite, int width, int height);
  void Clear();
  size_t LoadedCount() const { return sprites_.size(); }

 private:
  std::string root_;
  float scale_ = 1;
  TextureAtlas atlas_;
  std::unordered_map<std::string, std::shared_ptr<Sprite>> sprites_;
  std::unordered_set<std::string> missing_;
  std::shared_ptr<Sprite> white_;
  struct Sized {
    std::shared_ptr<Sprite> sprite;  // null until made
    int firstFrame = 0;              // the frame it was first asked for in
  };
  struct Sizes {
    const Sprite* base = nullptr;
    int made = 0;
    std::map<std::pair<int, int>, Sized> bySize;
  };
  std::unordered_map<std::string, Sizes> sizes_;  // by path, for the sprites drawn from SVGs
};

}  // namespace platform
