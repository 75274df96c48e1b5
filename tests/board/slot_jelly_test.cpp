// Jelly levels: the starting jelly flies in before play takes a move, and a match spreads jelly
// over its cells when one of them is covered, lowering the jelly goal once per new cell.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/slot.h"
#include "level/collect_block_type.h"
#include "level/goal_target.h"
#include "level/i_block_type.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/templates.h"
#include "platform/runtime/transform.h"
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

// The under-layer variants of a jelly level's tiles: every cell gets one, hidden, and the cells of
// jam factories and pastry bags show theirs from the start. Variant 0 lays none.
class SlotJellyTiles : public SlotJelly, public ::testing::WithParamInterface<int> {
 protected:
  void TearDown() override {
    Slot::jellyModeTileTestLogicIndex = 0;
    SlotJelly::TearDown();
  }
};

TEST_P(SlotJellyTiles, UnderLayerShowsBeneathFactoriesAndBags) {
  const int variant = GetParam();
  // The blank of variant 2 is the digging blank's template, which not every build registers.
  const bool layered = variant == 1 || variant == 3 ||
                       (variant == 2 && platform::Templates::Has("Obstacle_D_Blank"));
  auto level = JellyLevel({{1, 4}});
  level->listBoardData[0].blocks[6][2] = IBlockType::CandyFactory_3;
  level->listBoardData[0].blocks[2][6] = IBlockType::PastryBag;
  Slot::jellyModeTileTestLogicIndex = variant;
  Start(level);
  for (int x = 0; x < 9; ++x) {
    for (int y = 0; y < 9; ++y) {
      const platform::SpriteRenderer* layer = Board().GetSlot(x, y)->GetEmptyLayer();
      if (!layered) {
        EXPECT_EQ(layer, nullptr) << x << "," << y;
        continue;
      }
      ASSERT_NE(layer, nullptr) << x << "," << y;
      const bool under = (x == 6 && y == 2) || (x == 2 && y == 6);
      EXPECT_EQ(layer->IsEnabled(), under) << x << "," << y;
      if (variant == 3) {
        EXPECT_EQ(layer->sortingOrder, -150);
        EXPECT_FLOAT_EQ(layer->GetTransform().Parent()->LocalScale().x, 1.1f);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Variants, SlotJellyTiles, ::testing::Values(0, 1, 2, 3));

}  // namespace
}  // namespace plumvale
