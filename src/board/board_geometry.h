#pragma once

#include <array>
#include <cstddef>

namespace plumvale {

// Cell lattice of a sub-board, centred on the slot group. SLOT_OFFSET is the one size of a cell
// in world units: the board, its art (drawn at 100 pixels per unit and scaled to the cell), the
// pieces, their effects and the editor's board are all measured in it.
struct BoardGeometry {
  static constexpr float SLOT_OFFSET = 68.0f;
  static constexpr float HALF_SLOT = SLOT_OFFSET / 2.0f;
  // A chip's art: a little inside its cell, so neighbours do not touch.
  static constexpr float CHIP_ART_SIZE = 62.0f;

  // Local position of cell (x, y) inside the slot group of a width x height sub-board.
  static constexpr float LocalX(int x, int width) {
    return (static_cast<float>(x) - static_cast<float>(width - 1) / 2.0f) * SLOT_OFFSET;
  }
  static constexpr float LocalY(int y, int height) {
    return (static_cast<float>(y) - static_cast<float>(height - 1) / 2.0f) * SLOT_OFFSET;
  }

  // Registry key of a cell.
  static constexpr int Key(int x, int y) { return y + x * 9; }

  // Shift of the slot group from the board position that puts the occupied columns and
  // rows in the middle. slots is [x][y].
  struct Centring {
    float dx = 0.0f;
    float dy = 0.0f;
    int emptyLeft = 0;
    int emptyRight = 0;
    int emptyBottom = 0;
    int emptyTop = 0;
    int cellCount = 0;
  };
  static Centring CentreSlotGroup(const std::array<std::array<bool, 9>, 9>& slots, int width,
                                  int height);
};

}  // namespace plumvale
