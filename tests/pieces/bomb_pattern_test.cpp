/*
 * Checks the geometry of the bomb patterns as plain calculations, with no board, chips or frames.
 * Offsets and directions are compared with fixed answers, and random choices are passed in as
 * arguments, so each case gives the same result on every run.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <utility>

#include "core/util/side.h"
#include "pieces/bomb_pattern.h"

namespace plumvale {
namespace {

TEST(AreaBomb, DiamondIsThirteenCellsWithinTwoSteps) {
  std::set<std::pair<int, int>> seen;
  for (auto o : BombPattern::AREA_CELLS) {
    EXPECT_LE(std::abs(o.dx) + std::abs(o.dy), 2);
    seen.insert({o.dx, o.dy});
  }
  // A diamond of radius two holds 1 + 4 + 8 = 13 cells, so 13 distinct offsets within the bound
  // leave no gap and no duplicate.
  EXPECT_EQ(seen.size(), 13u);
  EXPECT_EQ(BombPattern::AREA_CELLS[0].dx, 0);
  EXPECT_TRUE(BombPattern::IsAreaGroupStart(0));
  EXPECT_TRUE(BombPattern::IsAreaGroupStart(3));
  EXPECT_FALSE(BombPattern::IsAreaGroupStart(2));  // (2,0) continues the right arm's jelly
}

TEST(AreaBomb, BlastDirectionFollowsTheLongerAxis) {
  struct Case {
    int x, y;
    bool coin;
    Side want;
  };
  // The coin matters only on a tie: (1, 1) gives Right with false and Top with true, while (0, -2)
  // is Bottom whatever the coin. The centre has no direction.
  const Case cases[] = {
      {0, -1, false, Side::Bottom}, {0, -2, true, Side::Bottom}, {0, 2, false, Side::Top},
      {-2, 0, true, Side::Left},    {1, 0, true, Side::Right},   {0, 0, true, Side::Null},
      {0, 0, false, Side::Null},    {1, 1, false, Side::Right},  {1, 1, true, Side::Top},
      {-1, -1, true, Side::Bottom}, {-1, 1, false, Side::Left},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BombPattern::FindRollingDirection(c.x, c.y, c.coin), c.want) << c.x << "," << c.y;
  }
}

TEST(LineBomb, SweepFromTheEdgeHitsOneCellPerStep) {
  int hits = 0;
  for (int i = 1; i < 9; ++i) {
    auto step = BombPattern::LineStep(true, 0, i, 9);
    // Entry 0 runs toward lower coordinates and is off the board from the first step when starting
    // at 0.
    EXPECT_FALSE(step[0].valid);
    ASSERT_TRUE(step[1].valid);
    EXPECT_EQ(step[1].coord, i);
    EXPECT_EQ(step[1].dir, Side::Right);
    ++hits;
  }
  EXPECT_EQ(hits, 8);
}

TEST(LineBomb, SweepFromTheMiddleHitsTwoCellsForFourSteps) {
  for (int i = 1; i < 9; ++i) {
    auto step = BombPattern::LineStep(false, 4, i, 9);
    // From 4 on a line of 9, step 4 reaches 8 and 0; step 5 would be 9 and -1, so both entries
    // turn invalid. Direction and coordinate are still filled in then.
    EXPECT_EQ(step[0].valid, i <= 4);
    EXPECT_EQ(step[1].valid, i <= 4);
    EXPECT_EQ(step[0].dir, Side::Top);
    EXPECT_EQ(step[0].coord, 4 + i);
    EXPECT_EQ(step[1].dir, Side::Bottom);
  }
}

TEST(SmallCandy, RollsAcrossTheHit) {
  EXPECT_EQ(BombPattern::CandyRollDirection(Side::Top, 0, 0), Side::Right);
  EXPECT_EQ(BombPattern::CandyRollDirection(Side::Bottom, 1, 0), Side::Left);
  EXPECT_EQ(BombPattern::CandyRollDirection(Side::Left, 0, 0), Side::Top);
  EXPECT_EQ(BombPattern::CandyRollDirection(Side::Right, 1, 0), Side::Bottom);
  std::set<Side> any;
  // With no hit direction the last argument picks the side, and its four values must give four
  // different ones. A diagonal hit is returned unchanged.
  for (int k = 0; k < 4; ++k) any.insert(BombPattern::CandyRollDirection(Side::Null, 0, k));
  EXPECT_EQ(any.size(), 4u);
  EXPECT_EQ(BombPattern::CandyRollDirection(Side::TopLeft, 0, 0), Side::TopLeft);
}

}  // namespace
}  // namespace plumvale
