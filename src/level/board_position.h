#pragma once
// A cell of a sub-board. Declared y first: ordering positions by (y, x) walks the board row by row
// from the bottom, the order in which the level text lists its cells.

#include <compare>

namespace plumvale {

struct BoardPosition {
  int y = 0;
  int x = 0;

  constexpr BoardPosition() = default;
  constexpr BoardPosition(int px, int py) : y(py), x(px) {}

  friend constexpr bool operator==(const BoardPosition&, const BoardPosition&) = default;
  friend constexpr auto operator<=>(const BoardPosition&, const BoardPosition&) = default;
};

}  // namespace plumvale
