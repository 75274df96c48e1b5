#pragma once

namespace plumvale {

// A cell or a step on the grid.
struct int2 {
  int x = 0;
  int y = 0;
  constexpr bool operator==(const int2&) const = default;
};

}  // namespace plumvale
