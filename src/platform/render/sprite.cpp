/*
 * Cuts a sprite out of a texture and records which parts of it are opaque. Create converts the
 * rectangle and passes the same area to OpaqueRectangles, which merges runs of opaque pixels row
 * by row.
 */
#include "platform/render/sprite.h"

#include <cmath>
#include <map>

namespace platform {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, const Rect& rect,
                                       float pivotX, float pivotY, float pixelsPerUnit) {
  auto s = std::make_shared<Sprite>();
  // Without a texture the caller gets a sprite with default fields, not a null pointer.
  if (!texture) return s;
  int x = static_cast<int>(rect.x), y = static_cast<int>(rect.y);
  int w = static_cast<int>(rect.width), h = static_cast<int>(rect.height);
  s->texture = texture;
  // Turns a y counted from the bottom into one counted from the top: in a texture 100 high, y = 10
  // with height 20 becomes 70.
  s->textureRect = {x, texture->height() - (y + h), w, h};
  s->width = rect.width;
  s->height = rect.height;
  s->pivotX = pivotX;
  s->pivotY = pivotY;
  s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
  s->opaqueRects = OpaqueRectangles(*texture, rect, 128);  // masks cut at half alpha
  return s;
}

// The rectangles are relative to the area's corner, not the texture's.
std::vector<Rect> OpaqueRectangles(const Texture2D& texture, const Rect& area, uint8_t cutoff) {
  std::vector<Rect> done;
  int x0 = static_cast<int>(area.x), y0 = static_cast<int>(area.y);
  int w = static_cast<int>(area.width), h = static_cast<int>(area.height);
  // Open rectangles keyed by their span; a span that continues on the next row grows its rectangle.
  std::map<std::pair<int, int>, Rect> open;
  for (int y = 0; y < h; ++y) {
    std::map<std::pair<int, int>, Rect> next;
    int x = 0;
    while (x < w) {
      while (x < w && texture.AlphaAt(x0 + x, y0 + y) < cutoff) ++x;
      if (x >= w) break;
      int start = x;
      while (x < w && texture.AlphaAt(x0 + x, y0 + y) >= cutoff) ++x;
      // Only an identical span continues a rectangle. Rows 0 and 1 opaque from 2 to 5 give one
      // rectangle 3 wide and 2 high; a row 2 opaque from 2 to 6 starts another.
      auto key = std::make_pair(start, x);
      auto it = open.find(key);
      if (it != open.end()) {
        Rect r = it->second;
        r.height += 1;
        next[key] = r;
        open.erase(it);
      } else {
        next[key] = Rect{static_cast<float>(start), static_cast<float>(y),
                         static_cast<float>(x - start), 1};
      }
    }
    // What is still in open was not continued by this row, so it is finished.
    for (auto& [k, r] : open) done.push_back(r);
    open.swap(next);
  }
  // Rectangles that reach the last row have no later row to close them.
  for (auto& [k, r] : open) done.push_back(r);
  return done;
}

}  // namespace platform
