#pragma once
// The side through which chips leave a cell.

namespace plumvale {

enum class DropDirection : int {
  Down = 0,
  Right = 1,
  Left = 2,
  Up = 3,
};

}  // namespace plumvale
