/*
 * Loads sprites by path from SVG files, packs their pixels into the shared atlas and caches both
 * hits and misses until Clear. Get makes the base sprite at the registry's scale; AtSize later
 * adds copies rasterized for one exact pixel size, tracked per path in sizes_. Without a drawing
 * backend sprites still get their sizes and attributes, but no such copies.
 */
#include "platform/render/sprite_registry.h"

#include <filesystem>

#include "platform/log/log.h"
#include "platform/render/graphics.h"
#include "platform/render/svg_rasterizer.h"

namespace platform {

namespace {

bool SafeRelative(const std::string& path) {
  // Resource paths come from tables and templates: keep them inside the art folder.
  if (path.empty() || path[0] == '/' || path.find('\\') != std::string::npos) return false;
  // Compares whole path components, so a name such as "a..b" passes while "a/../b" does not.
  for (const auto& part : std::filesystem::path(path)) {
    if (part == "..") return false;
  }
  return true;
}

bool FullyOpaque(const Bitmap& img) {
  for (size_t i = 3; i < img.pixels.size(); i += 4)
    if (img.pixels[i] != 255) return false;
  return !img.pixels.empty();
}

// Sizes of one sprite drawn from its SVG again; more sizes than this are drawn scaled.
constexpr int MAX_SIZES_PER_SPRITE = 4;

std::vector<Rect> ImageOpaqueRects(const Bitmap& img, float scale) {
  Texture2D probe(img.width, img.height, TextureFormat::Alpha8);
  std::vector<uint8_t> alpha(static_cast<size_t>(img.width) * img.height);
  // Rows are stored bottom first, because opaqueRects counts y from the bottom-left corner while
  // the bitmap counts from the top.
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      alpha[static_cast<size_t>(img.height - 1 - y) * img.width + x] = img.At(x, y).a;
  probe.LoadRawTextureData(alpha);
  auto rects = OpaqueRectangles(
      probe, {0, 0, static_cast<float>(img.width), static_cast<float>(img.height)}, 128);
  // Back from texture pixels to art pixels: at scale 2, a run of 40 pixels is 20 wide.
  for (Rect& r : rects) {
    r.x /= scale;
    r.y /= scale;
    r.width /= scale;
    r.height /= scale;
  }
  return rects;
}

}  // namespace

bool SpriteRegistry::Exists(const std::string& path) const {
  if (sprites_.count(path)) return true;
  if (!SafeRelative(path)) return false;
  return std::filesystem::exists(std::filesystem::path(root_) / (path + ".svg"));
}

std::shared_ptr<Sprite> SpriteRegistry::Get(const std::string& path) {
  if (path.empty()) return nullptr;  // no art asked for
  auto it = sprites_.find(path);
  if (it != sprites_.end()) return it->second;
  // A remembered miss skips both the disk check and a second log line. sprites_ is searched before
  // it, so a sprite added later under the same path is still found.
  if (missing_.count(path)) return nullptr;
  std::string file = (std::filesystem::path(root_) / (path + ".svg")).string();
  if (!SafeRelative(path) || !std::filesystem::exists(file)) {
    Log::Warning("[render] no sprite \"" + path + "\"");
    missing_.insert(path);
    return nullptr;
  }
  SvgInfo info;
  Bitmap img;
  RenderBackend* backend = Graphics::Backend();
  if (backend && !backend->IsNull()) {
    img = SvgRasterizer::Rasterize(file, scale_, &info);
  } else if (SvgRasterizer::ReadInfo(file, info)) {
    // Tests without pixels still need the sizes; a 1 x 1 stand-in keeps the atlas honest.
    img = Bitmap(std::max(1, static_cast<int>(info.width * scale_)),
                 std::max(1, static_cast<int>(info.height * scale_)));
  }
  // A file that exists but gives no image is remembered as missing too, so it is not parsed again
  // on every request.
  if (img.Empty()) {
    missing_.insert(path);
    return nullptr;
  }
  auto sprite = std::make_shared<Sprite>();
  sprite->name = path;
  auto slot = atlas_.Add(img);
  sprite->texture = slot.texture;
  sprite->textureRect = slot.rect;
  sprite->width = info.width;
  sprite->height = info.height;
  sprite->pivotX = info.pivotX;
  sprite->pivotY = info.pivotY;
  sprite->pixelsPerUnit = info.pixelsPerUnit;
  for (int i = 0; i < 4; ++i) sprite->border[i] = info.border[i];
  if (backend && !backend->IsNull()) {
    sprite->opaqueRects = ImageOpaqueRects(img, scale_);
    sprite->opaque = FullyOpaque(img);
    // The raw pointer stays valid because sprites_ owns the sprite; Add erases this entry when it
    // replaces the sprite under the path.
    sizes_[path] = Sizes{sprite.get(), 0, {}};
  } else {
    sprite->opaqueRects = {Rect{0, 0, info.width, info.height}};
  }
  sprites_[path] = sprite;
  return sprite;
}

const Sprite* SpriteRegistry::AtSize(const Sprite& sprite, int width, int height) {
  if (width <= 0 || height <= 0 || width > 4096 || height > 4096) return nullptr;
  auto it = sizes_.find(sprite.name);
  // Matching the address, not just the name, keeps a copy or another sprite with the same name
  // from being swapped for this SVG's picture.
  if (it == sizes_.end() || it->second.base != &sprite) return nullptr;
  Sizes& sizes = it->second;
  RenderBackend* backend = Graphics::Backend();
  if (!backend || backend->IsNull()) return nullptr;
  const int frame = backend->Stats().frames;
  // The first request only records the frame. Asked in frame 10, a size gives null for all of that
  // frame and is rasterized at the next request in a later one, if fewer than MAX_SIZES_PER_SPRITE
  // were made.
  auto [entry, first] = sizes.bySize.try_emplace({width, height}, Sized{nullptr, frame});
  if (entry->second.sprite) return entry->second.sprite.get();
  if (first || entry->second.firstFrame == frame || sizes.made >= MAX_SIZES_PER_SPRITE)
    return nullptr;
  const std::string file = (std::filesystem::path(root_) / (sprite.name + ".svg")).string();
  Bitmap img = SvgRasterizer::RasterizeToSize(file, width, height);
  if (img.Empty()) return nullptr;
  auto slot = atlas_.Add(img);
  if (!slot.texture) return nullptr;
  // The copy keeps art size, pivot, border and outline, so layout is unchanged and only the texels
  // differ. The registry owns it: the returned pointer lasts until Clear, or until Add replaces
  // the path.
  auto sized = std::make_shared<Sprite>(sprite);
  sized->texture = slot.texture;
  sized->textureRect = slot.rect;
  sized->opaque = FullyOpaque(img);
  ++sizes.made;
  entry->second.sprite = std::move(sized);
  return entry->second.sprite.get();
}

std::shared_ptr<Sprite> SpriteRegistry::White() {
  if (white_) return white_;
  Bitmap img(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) img.Set(x, y, Color32(255, 255, 255, 255));
  auto slot = atlas_.Add(img);
  white_ = std::make_shared<Sprite>();
  white_->name = "__white";
  white_->texture = slot.texture;
  // Sample the middle so linear filtering never reaches the transparent padding.
  white_->textureRect = {slot.rect.x + 1, slot.rect.y + 1, 2, 2};
  // 4 art pixels at 4 per unit make the square exactly one world unit wide, whatever the texture
  // region's size.
  white_->width = white_->height = 4;
  white_->pixelsPerUnit = 4;
  white_->opaqueRects = {Rect{0, 0, 4, 4}};
  white_->opaque = true;
  return white_;
}

// Forgets misses as well, so paths that failed are looked up on disk again.
void SpriteRegistry::Clear() {
  sprites_.clear();
  missing_.clear();
  sizes_.clear();
  white_.reset();
  atlas_.Clear();
}

}  // namespace platform
