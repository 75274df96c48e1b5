#include "board/board_random.h"

#include <random>

namespace plumvale {

namespace {
std::mt19937& Generator() {
    static std::mt19937 generator(12345u);
    return generator;
}
}  // namespace

int BoardRandom::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(Generator());
}

float BoardRandom::Value() {
    std::uniform_real_distribution<float> d(0.0f, 1.0f);
    return d(Generator());
}

void BoardRandom::SetSeed(uint32_t seed) { Generator().seed(seed); }

}  // namespace plumvale
