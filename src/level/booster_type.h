#pragma once

#include <cstdint>

namespace plumvale {

// The boosters; values 0 to 7 also index the profile's booster counts.
enum class BoosterType : int32_t {
  Hammer = 0,
  CandyPack = 1,
  Shuffle = 2,
  HBomb = 3,
  VBomb = 4,
  PrePlusMove = 5,
  PreHBomb = 6,
  PreSimpleBomb = 7,
  Max = 8,
  Move5 = 9,
  Move1 = 10,
  Move10 = 11,
  NONE = 12,
};

}  // namespace plumvale
