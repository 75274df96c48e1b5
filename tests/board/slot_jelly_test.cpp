// Jelly levels: the starting jelly flies in before play takes a move, and a match spreads jelly
// over its cells when one of them is covered, lowering the jelly goal once per new cell.

#include <gtest/gtest.h>

#include <vector>

#include "board/slot.h"
#include "level/collect_block_type.h"
#include "level/goal_target.h"
#include "support/play_fixture.h"

namespace plumvale {
namespace {

using test::Cell;
using test::Rows;

class SlotJelly : public test::PlayTest {
 protected:
  std::shared_ptr<MapData> JellyLevel(const std::vector<std::pair<int, int>>& covered) {
    // A purple line of three made by swapping (3, 5) down, and a red keeper in the corner.
    auto level = Level(Rows({{1, 4, 'P'}, {2, 4, 'P'}, {3, 5, 'P'}, {1, 8, 'R'}}));
    level->target = GoalTarget::Jelly;
    level->collectBlocks[0] = {"J", 10};
    for (const auto& [x, y] : covered) level->listBoardData[0].jellyTile[x][y] = true;
    return level;
  }
  int JellyLeft() {
    return Game().countOfEachTargetCount[static_cast<size_t>(CollectBlockType::Jelly)];
  }
};

TEST_F(SlotJelly, StartingJellyLandsBeforeTheFirstMove) {
  auto level = JellyLevel({{1, 4}, {6, 6}});
  Game().StartProto(level);
  app.StepFrames(2);
  EXPECT_FALSE(Slot::isFirstJellyComplete);
  EXPECT_TRUE(Board().GetSlot(1, 4)->IsPaintedJelly);
  EXPECT_FALSE(Board().GetSlot(2, 4)->IsPaintedJelly);
  // One second before the flight, one second of flight.
  ASSERT_TRUE(app.StepUntil([] { return Slot::isFirstJellyComplete; }, 200));
  ASSERT_TRUE(app.StepUntil([&] { return Game().isTurnResultEnd && Game().CanIWait(); }, 600));
  // The starting cells are no part of the count.
  EXPECT_EQ(JellyLeft(), 10);
}

TEST_F(SlotJelly, MatchTouchingJellySpreadsItOverTheLine) {
  Start(JellyLevel({{1, 4}}));
  Swap(3, 5, Side::Bottom);
  ASSERT_TRUE(StepUntilTurnEnd());
  for (int x = 1; x <= 3; ++x) EXPECT_TRUE(Board().GetSlot(x, 4)->IsPaintedJelly) << x;
  EXPECT_EQ(JellyLeft(), 8);  // (2, 4) and (3, 4) are new
}

TEST_F(SlotJelly, MatchAwayFromJellyPaintsNothing) {
  Start(JellyLevel({{7, 7}}));
  Swap(3, 5, Side::Bottom);
  ASSERT_TRUE(StepUntilTurnEnd());
  EXPECT_FALSE(Board().GetSlot(2, 4)->IsPaintedJelly);
  EXPECT_EQ(JellyLeft(), 10);
}

TEST_F(SlotJelly, LevelWithoutStartingJellyIsReadyAtOnce) {
  Game().StartProto(JellyLevel({}));
  ASSERT_TRUE(app.StepUntil([] { return Slot::isFirstJellyComplete; }, 5));
}

}  // namespace
}  // namespace plumvale
