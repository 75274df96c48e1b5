// The shared spin: which segment a draw picks, and where the wheel comes to rest.
#include <vector>

#include <gtest/gtest.h>

#include "ui/popups/popup_daily_spin_reward.h"
#include "ui/popups/popup_season_spin_event_normal.h"
#include "ui/popups/spin_wheel.h"

namespace plumvale::test {
namespace {

// Most cases sit on either side of a running sum, where an off-by-one would show: 5 is below 6 and
// stays in segment 1, while 6 no longer is and moves on to segment 2.
TEST(SpinWheelDraw, DailyDrawsPickTheFirstSegmentWhoseRunningSumExceedsR) {
  const std::vector<int> weights = PopupDailySpinReward::Weights();
  // Running sums 1, 6, 26, 246, 466, 516, 916, 1000.
  const struct {
    int r;
    int segment;
  } cases[] = {{0, 0},   {1, 1},   {5, 1},   {6, 2},   {245, 3}, {246, 4},
               {515, 5}, {516, 6}, {626, 6}, {915, 6}, {916, 7}, {999, 7}};
  for (const auto& c : cases) EXPECT_EQ(SpinWheel::PickSegment(weights, c.r), c.segment) << c.r;
}

// Every r from 0 to 9999 is drawn once, so the wins equal the weights exactly, with no chance
// involved. A segment of weight zero leaves the running sum at 9500, so r = 9500 passes over
// segments 3 to 5 and lands in 6.
TEST(SpinWheelDraw, TheSeasonsFirstSpinCanOnlyWinItsFourWeightedSegments) {
  PopupSeasonSpinEventNormal tables;
  std::vector<int> weights;
  for (const auto& item : tables.spinItemDataFirst()) weights.push_back(item.prob);
  std::vector<int> wins(8, 0);
  for (int r = 0; r < 10000; ++r)
    ++wins[static_cast<std::size_t>(SpinWheel::PickSegment(weights, r))];
  EXPECT_EQ(wins, (std::vector<int>{5000, 4000, 500, 0, 0, 0, 500, 0}));
}

TEST(SpinWheelDraw, EverySeasonalTableWeighsTenThousand) {
  PopupSeasonSpinEventNormal tables;
  for (const auto* table : {&tables.spinItemDataFirst(), &tables.spinItemDataUnder50Coin(),
                            &tables.spinItemDataOver50Coin()}) {
    int sum = 0;
    for (const auto& item : *table) sum += item.prob;
    EXPECT_EQ(sum, 10000);
  }
}

}  // namespace
}  // namespace plumvale::test
