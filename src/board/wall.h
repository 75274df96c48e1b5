#pragma once

#include "platform/runtime/component.h"

namespace plumvale {

// A wall on the top edge (h) or the right edge of cell (x, y); it cuts the straight link
// across it and the two diagonal links that pass by its ends.
class Wall : public platform::Component {
 public:
  bool h = false;
  int x = 4;
  int y = 3;

  // Removes itself when the two cells are not both slots.
  void Initialize();
};

// A drop wall: the same placement, cutting only the straight link.
class DropWall : public platform::Component {
 public:
  bool h = false;
  int x = 4;
  int y = 3;

  void Initialize();
};

}  // namespace plumvale
