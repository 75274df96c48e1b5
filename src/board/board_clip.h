#pragma once

#include "level/level_grid.h"

namespace platform {
class GameObject;
}

namespace plumvale {

// Chips falling in from a generator start above the board: while they fall they show only
// where the board has cells, so none is drawn over the frame or the sky round it.
class BoardClip {
 public:
  // A mask of the sub-board's cells under the slot group, one mask pixel per cell.
  static void Attach(platform::GameObject& slotGroup, const LevelGrid<bool>& cells, int width,
                     int height);
  // Every renderer of a piece shows only over the cells, or everywhere again.
  static void Clip(platform::GameObject& piece, bool clipped);
};

}  // namespace plumvale
