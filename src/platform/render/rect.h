#pragma once

#include <algorithm>

namespace platform {

// Whole-pixel rectangle (x, y is the top-left corner in screen or texture pixels).
struct RectInt {
  int x = 0, y = 0, width = 0, height = 0;
  bool Empty() const { return width <= 0 || height <= 0; }
  bool Contains(int px, int py) const {
    return px >= x && py >= y && px < x + width && py < y + height;
  }
  RectInt Intersect(const RectInt& o) const {
    int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    int x1 = std::min(x + width, o.x + o.width), y1 = std::min(y + height, o.y + o.height);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  }
  bool operator==(const RectInt&) const = default;
};

// Float rectangle: x, y is the minimum corner, width and height grow along the axes.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  float centerX() const { return x + width * 0.5f; }
  float centerY() const { return y + height * 0.5f; }
  bool Contains(float px, float py) const {
    return px >= x && py >= y && px <= x + width && py <= y + height;
  }
  bool operator==(const Rect&) const = default;
};

}  // namespace platform
