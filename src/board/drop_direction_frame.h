#pragma once

#include "core/util/side.h"

namespace plumvale {

// Neighbours named in the frame turned so that "down" is the cell's drop direction
// (Down 0, Right 1, Left 2, Up 3). Any other direction has no frame: Null.
struct DropFrame {
  Side down = Side::Null;
  Side up = Side::Null;
  Side left = Side::Null;
  Side right = Side::Null;
  Side downLeft = Side::Null;
  Side downRight = Side::Null;

  static constexpr DropFrame Of(int dropDirection) {
    switch (dropDirection) {
      case 0:
        return {Side::Bottom, Side::Top,        Side::Left,
                Side::Right,  Side::BottomLeft, Side::BottomRight};
      case 1:
        return {Side::Right, Side::Left,        Side::Bottom,
                Side::Top,   Side::BottomRight, Side::TopRight};
      case 2:
        return {Side::Left, Side::Right, Side::Top, Side::Bottom, Side::TopLeft, Side::BottomLeft};
      case 3:
        return {Side::Top, Side::Bottom, Side::Right, Side::Left, Side::TopRight, Side::TopLeft};
      default:
        return {};
    }
  }
};

}  // namespace plumvale
