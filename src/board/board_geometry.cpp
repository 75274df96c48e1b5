#include "board/board_geometry.h"

namespace plumvale {

BoardGeometry::Centring BoardGeometry::CentreSlotGroup(
    const std::array<std::array<bool, 9>, 9>& slots, int width, int height) {
  Centring c;
  auto columnHasCell = [&](int x) {
    for (int y = 0; y < height; ++y) {
      if (slots[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)]) return true;
    }
    return false;
  };
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) {
      c.cellCount += slots[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] ? 1 : 0;
    }
  }
  while (c.emptyLeft < width && !columnHasCell(c.emptyLeft)) ++c.emptyLeft;
  if (c.emptyLeft == width) {
    c.emptyRight = width;
  } else {
    while (!columnHasCell(width - 1 - c.emptyRight)) ++c.emptyRight;
  }
  auto rowHasCell = [&](int y) {
    for (int x = 0; x < width; ++x) {
      if (slots[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)]) return true;
    }
    return false;
  };
  if (c.emptyLeft < width) {
    while (!rowHasCell(c.emptyBottom)) ++c.emptyBottom;
    while (!rowHasCell(height - 1 - c.emptyTop)) ++c.emptyTop;
  }
  // Every empty edge column or row moves the occupied block half a cell off the middle;
  // move the group back by that much so the cells the player sees sit centred.
  if (c.emptyLeft < width) {
    c.dx = static_cast<float>(c.emptyRight - c.emptyLeft) * HALF_SLOT;
    c.dy = static_cast<float>(c.emptyTop - c.emptyBottom) * HALF_SLOT;
  }
  return c;
}

}  // namespace plumvale
