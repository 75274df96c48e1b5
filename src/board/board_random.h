#pragma once

#include <cstdint>

namespace plumvale {

// Every random draw of the board goes through the engine's one random source, so a seed
// fixes a whole board.
struct BoardRandom {
  // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // A float in [0, 1].
  static float Value();
  static void SetSeed(uint32_t seed);
};

}  // namespace plumvale
