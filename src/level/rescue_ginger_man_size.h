#pragma once
// Size of a rescue figure, width by height in cells.

namespace plumvale {

enum class RescueGingerManSize : int {
  Null = 0,
  Size1x2 = 1,
  Size2x1 = 2,
  Size2x4 = 3,
  Size4x2 = 4,
  Size3x6 = 5,
  Size6x3 = 6,
  Size4x8 = 7,
  Size8x4 = 8,
};

// The member named "Size{w}x{h}", Null when there is none.
RescueGingerManSize GetRescueGingerManSize(int w, int h);
// Width and height in cells; 0 for Null and for values outside the enumeration.
int GetRescueGingerManSizeWidth(RescueGingerManSize size);
int GetRescueGingerManSizeHeight(RescueGingerManSize size);

}  // namespace plumvale
