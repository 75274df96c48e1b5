/*
 * Produces pseudo-random numbers from a 64-bit PCG state and builds integer, float and weighted
 * draws on it. The Random functions forward to one RandomSource held by the current engine, so
 * they share a sequence: a seed repeats its results only if the draws come in the same order.
 */
#include "platform/random/random.h"

#include "platform/runtime/engine.h"

namespace platform {

void RandomSource::Seed(std::uint64_t seed) {
  state_ = 0;
  // The increment must be odd for the generator to reach its full period; seed 5 gives 11.
  inc_ = (seed << 1u) | 1u;
  NextU32();
  state_ += seed ^ 0xda3e39cb94b95bdbULL;
  NextU32();
}

std::uint32_t RandomSource::NextU32() {
  const std::uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + inc_;
  const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  // The top five bits, 0 to 31. With rot 0 the mask below turns a left shift by 32, which is
  // undefined, into 0.
  const auto rot = static_cast<std::uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int RandomSource::Range(int minInclusive, int maxExclusive) {
  // An empty or reversed range uses up no draw.
  if (maxExclusive <= minInclusive) return minInclusive;
  const auto span =
      static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // Rejection keeps the draw unbiased for spans that do not divide 2^32.
  const std::uint32_t limit = static_cast<std::uint32_t>(-span) % span;
  // For Range(0, 6) limit is 4: draws 0 to 3 are thrown away, leaving a count divisible by 6.
  std::uint32_t r;
  do r = NextU32();
  while (r < limit);
  return static_cast<int>(static_cast<std::int64_t>(minInclusive) + r % span);
}

float RandomSource::Range(float minInclusive, float maxInclusive) {
  // 24 bits fit a float exactly, and dividing by 2^24 - 1 lets unit reach both 0 and 1.
  const float unit = static_cast<float>(NextU32() >> 8) / static_cast<float>((1u << 24) - 1u);
  return minInclusive + (maxInclusive - minInclusive) * unit;
}

namespace {
// Weights {1, 0, 3} total 4: a draw of 2^31 rolls 2, passes the running sum 1, skips index 1 and
// picks index 2. With no positive weight the result is -1 and nothing is drawn.
template <class W>
int Pick(RandomSource& rng, std::span<const W> weights) {
  double total = 0;
  for (W w : weights)
    if (w > 0) total += static_cast<double>(w);
  if (total <= 0) return -1;
  const double roll = static_cast<double>(rng.NextU32()) / 4294967296.0 * total;
  double acc = 0;
  int last = -1;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    if (!(weights[i] > 0)) continue;
    acc += static_cast<double>(weights[i]);
    last = static_cast<int>(i);
    if (roll < acc) return last;
  }
  return last;
}

struct EngineRandom {
  RandomSource source;
};
}  // namespace

int RandomSource::WeightedPick(std::span<const float> weights) { return Pick(*this, weights); }
int RandomSource::WeightedPick(std::span<const int> weights) { return Pick(*this, weights); }

// Draws are made many times a frame; the engine's source is looked up once per engine. A service
// lives as long as its engine, and the serial tells a new engine from a dropped one at the same
// address.
RandomSource& Random::Source() {
  // Plain statics without a lock, so draws belong on one thread.
  static Engine* cachedEngine = nullptr;
  static std::uint64_t cachedSerial = 0;
  static RandomSource* cachedSource = nullptr;
  Engine& engine = Engine::Current();
  if (&engine != cachedEngine || engine.Serial() != cachedSerial) {
    cachedSource = &engine.Service<EngineRandom>().source;
    cachedEngine = &engine;
    cachedSerial = engine.Serial();
  }
  return *cachedSource;
}
void Random::SetSeed(std::uint64_t seed) { Source().Seed(seed); }
int Random::Range(int minInclusive, int maxExclusive) {
  return Source().Range(minInclusive, maxExclusive);
}
float Random::Range(float minInclusive, float maxInclusive) {
  return Source().Range(minInclusive, maxInclusive);
}
float Random::Value() { return Source().Value(); }
int Random::WeightedPick(std::span<const float> weights) { return Source().WeightedPick(weights); }
int Random::WeightedPick(std::span<const int> weights) { return Source().WeightedPick(weights); }

}  // namespace platform
