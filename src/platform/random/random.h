// The one random source of the game: every random choice goes through it so a seed replays a
// whole run. Per engine (the harness seeds it per test); a fixed, portable generator (PCG32) so a
// seed gives the same choices on every machine.
//
//   platform::Random::SetSeed(7);
//   int col = platform::Random::Range(0, 6);        // 0..5, top exclusive
//   float f = platform::Random::Range(0.f, 1.f);    // both ends inclusive
//   platform::Random::Shuffle(list);
//   int i = platform::Random::WeightedPick(weights); // -1 when no weight is positive
#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace platform {

// A seedable generator; the engine owns one, and code may make its own local ones.
class RandomSource {
 public:
  explicit RandomSource(std::uint64_t seed = 0x853c49e6748fea9bULL) { Seed(seed); }
  void Seed(std::uint64_t seed);
  std::uint32_t NextU32();
  // Uniform in [minInclusive, maxExclusive); gives minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // Uniform in [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive);
  // Uniform in [0, 1].
  float Value() { return Range(0.f, 1.f); }
  template <class T>
  void Shuffle(std::vector<T>& list) {
    for (std::size_t n = list.size(); n > 1; --n) {
      const auto k = static_cast<std::size_t>(Range(0, static_cast<int>(n)));
      using std::swap;
      swap(list[k], list[n - 1]);
    }
  }
  int WeightedPick(std::span<const float> weights);
  int WeightedPick(std::span<const int> weights);

 private:
  std::uint64_t state_ = 0;
  std::uint64_t inc_ = 0;
};

class Random {
 public:
  static void SetSeed(std::uint64_t seed);
  static int Range(int minInclusive, int maxExclusive);
  static float Range(float minInclusive, float maxInclusive);
  static float Value();
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    Source().Shuffle(list);
  }
  static int WeightedPick(std::span<const float> weights);
  static int WeightedPick(std::span<const int> weights);
  static RandomSource& Source();
};

}  // namespace platform
