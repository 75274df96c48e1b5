#pragma once

#include <vector>

#include "platform/render/rect.h"

namespace platform {

// A set of screen pixels as disjoint rectangles: what masks let through.
class ClipRegion {
 public:
  ClipRegion() = default;
  static ClipRegion Everything(const RectInt& bounds) { return ClipRegion({bounds}); }
  // Union of any rectangles (they may overlap).
  static ClipRegion Union(const std::vector<RectInt>& rects);

  ClipRegion Intersect(const ClipRegion& other) const;
  ClipRegion Complement(const RectInt& bounds) const;
  const std::vector<RectInt>& Rects() const { return rects_; }
  bool Empty() const { return rects_.empty(); }
  bool Contains(int x, int y) const;

 private:
  explicit ClipRegion(std::vector<RectInt> rects) : rects_(std::move(rects)) {}
  std::vector<RectInt> rects_;
};

}  // namespace platform
