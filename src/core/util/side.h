#pragma once

namespace plumvale {

// Neighbour directions on the board. Rows grow upward, so Top is the row above (+1).
enum class Side {
  Null = 0,
  Top = 1,
  Bottom = 2,
  Right = 3,
  Left = 4,
  TopRight = 5,
  TopLeft = 6,
  BottomRight = 7,
  BottomLeft = 8,
};

}  // namespace plumvale
