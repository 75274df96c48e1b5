#pragma once
// The editor's panel for moving board areas.

namespace quillon::gw::maptool {

class MapToolMainMenuSlotSubMenuMoving {
 public:
  enum class MovingDirection : int {
    None = -1,
    Right = 0,
    Up = 1,
    Left = 2,
    Down = 3,
  };
};

}  // namespace quillon::gw::maptool
