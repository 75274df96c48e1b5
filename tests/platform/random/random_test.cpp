/*
 * Checks that seeded random sources repeat themselves, keep to their ranges and stay apart from
 * one engine to the next. The first three tests draw from RandomSource objects of their own. The
 * last two go through the static Random calls, which follow the engine alive in the current scope,
 * so the braces in those tests decide which source is drawn from.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/random/random.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/time.h"
#include "platform/timer/main_thread_timer.h"
#include "support/headless_app.h"

namespace plumvale::test {
namespace {

using platform::Random;
using platform::RandomSource;

TEST(RandomTest, SameSeedSameChoices) {
  RandomSource a(42), b(42), c(43);
  std::vector<int> xa, xb, xc;
  for (int i = 0; i < 20; ++i) {
    xa.push_back(a.Range(0, 1000));
    xb.push_back(b.Range(0, 1000));
    xc.push_back(c.Range(0, 1000));
  }
  EXPECT_EQ(xa, xb);
  // Twenty draws out of a thousand values leave practically no room for two seeds to agree by
  // chance, and fixed seeds give the same outcome on every run.
  EXPECT_NE(xa, xc);
}

TEST(RandomTest, RangesHonourTheirEnds) {
  RandomSource r(1);
  bool sawTopInt = false, sawBottomInt = false;
  for (int i = 0; i < 2000; ++i) {
    const int v = r.Range(0, 6);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 6) << "the top is exclusive";
    sawBottomInt |= v == 0;
    // With six possible values and 2000 draws, missing either end would mean the range is wrong,
    // not bad luck.
    sawTopInt |= v == 5;
    const float f = r.Range(-1.f, 1.f);
    ASSERT_GE(f, -1.f);
    // The float overload may return its top, unlike the int one.
    ASSERT_LE(f, 1.f);
  }
  EXPECT_TRUE(sawBottomInt && sawTopInt);
  EXPECT_EQ(r.Range(5, 5), 5) << "an empty range gives its bottom";
  // Reversed bounds count as an empty range and give the first argument.
  EXPECT_EQ(r.Range(5, 2), 5);
  EXPECT_FLOAT_EQ(r.Range(2.f, 2.f), 2.f);
}

TEST(RandomTest, ShuffleKeepsElementsAndWeightedPickSkipsZeroes) {
  RandomSource r(9);
  std::vector<int> v{1, 2, 3, 4, 5, 6, 7, 8};
  r.Shuffle(v);
  auto sorted = v;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  std::vector<int> empty, one{7};
  r.Shuffle(empty);
  r.Shuffle(one);
  EXPECT_EQ(one, (std::vector<int>{7}));

  const std::vector<float> weights{0.f, 3.f, 0.f, 1.f, -2.f};
  int counts[5] = {};
  // The pick is used as an index unchecked, which holds because some weights are positive; without
  // one it would be -1.
  for (int i = 0; i < 4000; ++i) ++counts[r.WeightedPick(weights)];
  EXPECT_EQ(counts[0] + counts[2] + counts[4], 0);
  // A negative weight counts as zero, so the total is 3 + 1 = 4 and index 1 gets 3 / 4 of the
  // picks. The spread over 4000 draws is about 0.007, well inside 0.04.
  EXPECT_NEAR(counts[1] / 4000.0, 0.75, 0.04);
  const std::vector<int> none{0, 0};
  EXPECT_EQ(r.WeightedPick(none), -1);
}

TEST(RandomTest, EngineSourceIsSeededPerApp) {
  std::vector<int> first, second;
  {
    HeadlessApp app({.targetFrameRate = 50, .seed = 5});
    for (int i = 0; i < 5; ++i) first.push_back(Random::Range(0, 100));
  }
  {
    // The first app is gone by now, so this one starts again from seed 5 instead of carrying on.
    HeadlessApp app({.targetFrameRate = 50, .seed = 5});
    for (int i = 0; i < 5; ++i) second.push_back(Random::Range(0, 100));
  }
  EXPECT_EQ(first, second);
}

TEST(RandomTest, EveryEngineDrawsFromItsOwnSource) {
  auto draws = [] {
    std::vector<int> v;
    for (int i = 0; i < 5; ++i) v.push_back(Random::Range(0, 1000));
    return v;
  };
  std::vector<int> fresh;
  // Stands for the default seed: a new engine's source has to begin with these same five values.
  RandomSource unseeded;
  for (int i = 0; i < 5; ++i) fresh.push_back(unseeded.Range(0, 1000));
  {
    platform::Engine outer;
    Random::SetSeed(5);
    const std::vector<int> seeded = draws();
    {
      // An engine made inside another one starts from the default seed, and reseeding it
      // leaves the outer one alone.
      platform::Engine inner;
      EXPECT_EQ(draws(), fresh);
      Random::SetSeed(99);
      (void)draws();
    }
    // The outer source has already moved on by five draws, so it needs its seed again to repeat
    // them.
    Random::SetSeed(5);
    EXPECT_EQ(draws(), seeded) << "the outer engine's source again";
  }
  for (int round = 0; round < 2; ++round) {
    // Likely made where the last one was: still a source of its own.
    platform::Engine next;
    EXPECT_EQ(draws(), fresh) << "round " << round;
  }
}

}  // namespace
}  // namespace plumvale::test
