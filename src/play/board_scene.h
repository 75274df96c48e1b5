#pragma once

namespace plumvale {

// Creates what a game scene needs for a board: the three pools, the template registry,
// the score table, the level controller and the board, in this order.
struct BoardScene {
  static void Populate();
};

}  // namespace plumvale
