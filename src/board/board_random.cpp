/*
 * Passes draws and seeds straight to platform::Random and keeps no state, so other callers advance
 * the same sequence.
 */
#include "board/board_random.h"

#include "platform/random/random.h"

namespace plumvale {

int BoardRandom::Range(int minInclusive, int maxExclusive) {
  return platform::Random::Range(minInclusive, maxExclusive);
}

float BoardRandom::Value() { return platform::Random::Value(); }

void BoardRandom::SetSeed(uint32_t seed) { platform::Random::SetSeed(seed); }

}  // namespace plumvale
