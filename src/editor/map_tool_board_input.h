#pragma once
// The pointer on the editor's board: a press on a cell, and every cell the pointer's path
// crosses while pressed, reach the painting handler with the cell object and the button (0 left,
// 1 right). A fast drag moves the pointer over several cells between two frames: each of them is
// painted, in the order the path enters them. Presses that land on an interface object above the
// board are the interface's.

#include <optional>
#include <vector>

#include "level/board_position.h"
#include "platform/runtime/component.h"
#include "platform/runtime/vec.h"

namespace quillon::gw::maptool {

class MapToolManager;

class MapToolBoardInput : public platform::Component {
 public:
  // The cells a straight path crosses, in grid units where cell (x, y) spans x - 0.5 to x + 0.5
  // and y - 0.5 to y + 0.5: every cell whose square the path passes through, in the order it
  // enters them, the first and the last included. Through a corner it goes on diagonally.
  static std::vector<plumvale::BoardPosition> CellsOnPath(platform::Vec2 from, platform::Vec2 to);

 protected:
  void Update() override;

 private:
  // Paints from the pointer's place in the last frame of this stroke (none: its cell only).
  void PaintPath(MapToolManager& manager, int button);

  std::optional<platform::Vec2> lastPoint_;
};

}  // namespace quillon::gw::maptool
