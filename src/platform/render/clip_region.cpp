/*
 * Does set arithmetic on pixel regions held as lists of disjoint rectangles. Union and complement
 * share one band sweep and differ only in which coverage counts they keep, while intersection
 * clips the pieces of both regions pairwise. Empty rectangles are dropped on the way, so a region
 * that covers nothing ends up as an empty list.
 */
#include "platform/render/clip_region.h"

#include <algorithm>
#include <utility>

namespace platform {

namespace {

// Sweeps horizontal bands between all y edges; `inside(count)` says whether a point covered by
// `count` of the inputs belongs to the result.
template <class Inside>
std::vector<RectInt> Sweep(const std::vector<RectInt>& rects, const RectInt* bounds,
                           Inside inside) {
  std::vector<int> ys;
  for (const RectInt& r : rects) {
    if (r.Empty()) continue;
    ys.push_back(r.y);
    ys.push_back(r.y + r.height);
  }
  if (bounds) {
    ys.push_back(bounds->y);
    ys.push_back(bounds->y + bounds->height);
  }
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  std::vector<RectInt> out;
  for (size_t i = 0; i + 1 < ys.size(); ++i) {
    int y0 = ys[i], y1 = ys[i + 1];
    std::vector<std::pair<int, int>> edges;  // x, +1/-1
    for (const RectInt& r : rects) {
      // Each y edge of a non-empty input is in ys, so a rectangle either spans the whole band or
      // misses it.
      if (r.Empty() || r.y > y0 || r.y + r.height < y1) continue;
      edges.push_back({r.x, 1});
      edges.push_back({r.x + r.width, -1});
    }
    int bx0 = bounds ? bounds->x : 0, bx1 = bounds ? bounds->x + bounds->width : 0;
    if (bounds) {
      if (y0 < bounds->y || y1 > bounds->y + bounds->height) continue;
      // Zero-weight edges make the sweep stop at both sides of the bounds, so a span can open or
      // close there even where no rectangle has an edge.
      edges.push_back({bx0, 0});
      edges.push_back({bx1, 0});
    }
    std::sort(edges.begin(), edges.end());
    int count = 0;
    int start = 0;
    bool open = false;
    for (size_t k = 0; k < edges.size();) {
      int x = edges[k].first;
      while (k < edges.size() && edges[k].first == x) count += edges[k++].second;
      bool inBounds = !bounds || (x >= bx0 && x < bx1);
      bool now = inBounds && inside(count);
      if (now && !open) {
        start = x;
        open = true;
      } else if (!now && open) {
        if (x > start) out.push_back({start, y0, x - start, y1 - y0});
        open = false;
      }
    }
  }
  // Merge bands that continue each other exactly.
  std::vector<RectInt> merged;
  for (const RectInt& r : out) {
    bool done = false;
    for (RectInt& m : merged) {
      if (m.x == r.x && m.width == r.width && m.y + m.height == r.y) {
        m.height += r.height;
        done = true;
        break;
      }
    }
    if (!done) merged.push_back(r);
  }
  return merged;
}

}  // namespace

ClipRegion ClipRegion::Union(const std::vector<RectInt>& rects) {
  return ClipRegion(Sweep(rects, nullptr, [](int c) { return c > 0; }));
}

ClipRegion ClipRegion::Intersect(const ClipRegion& other) const {
  std::vector<RectInt> out;
  for (const RectInt& a : rects_)
    for (const RectInt& b : other.rects_) {
      RectInt r = a.Intersect(b);
      if (!r.Empty()) out.push_back(r);
    }
  return ClipRegion(std::move(out));  // pieces of two disjoint sets stay disjoint
}

// With bounds 0,0,10,10 and one rectangle 2,3,4,5 the bands are y 0-3, 3-8 and 8-10; the middle
// one yields x 0-2 and 6-10, the others the full width.
ClipRegion ClipRegion::Complement(const RectInt& bounds) const {
  return ClipRegion(Sweep(rects_, &bounds, [](int c) { return c == 0; }));
}

bool ClipRegion::Contains(int x, int y) const {
  for (const RectInt& r : rects_)
    if (r.Contains(x, y)) return true;
  return false;
}

}  // namespace platform
