// The road goal: milk runs from the entry gate along the open cells, straight and diagonally,
// frees the road pieces it reaches, and the level clears when the last one lands; the gates.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

#include "board/slot.h"
#include "level/collect_block_type.h"
#include "pieces/goals/connection_obj.h"
#include "platform/runtime/game_object.h"
#include "support/play_fixture.h"

namespace plumvale {
namespace {

using test::Cell;
using test::Rows;

bool IsDiagonal(Side s) {
  return s == Side::TopLeft || s == Side::TopRight || s == Side::BottomLeft ||
         s == Side::BottomRight;
}

class Road : public test::PlayTest {
 protected:
  // Rock candy everywhere but the corridor; the entry gate at (0, 4) on the left column.
  std::shared_ptr<MapData> RoadLevel(const std::set<std::pair<int, int>>& corridor,
                                     std::pair<int, int> piece, int subBoards = 1) {
    // Rows 7 and 8 stay free of rock candy; there the red at (2, 7) can move up between the reds
    // at (1, 8) and (3, 8).
    auto level = Level(Rows({{1, 8, 'R'}, {2, 7, 'R'}, {3, 8, 'R'}}));
    level->target = GoalTarget::Glimmerway;
    level->collectBlocks[0] = {"GWC", 1};
    // The extra sub-boards are copied before the first one is edited, so only the first gets the
    // rock candy, the piece and the gates.
    while (static_cast<int>(level->listBoardData.size()) < subBoards)
      level->listBoardData.push_back(level->listBoardData[0]);
    // Taken after the loop, because push_back may reallocate the vector and leave an earlier
    // reference dangling.
    MapBoardData& b = level->listBoardData[0];
    for (int x = 0; x < 9; ++x) {
      for (int y = 0; y < 9; ++y) {
        if (!corridor.count({x, y}) && std::pair{x, y} != piece && y < 7) b.rockCandyTile[x][y] = 1;
      }
    }
    b.glimmerwayConnect[piece.first][piece.second] = true;
    b.gateEnterX = 0;
    b.gateEnterY = 4;
    b.gateExitX = 8;
    b.gateExitY = 4;
    return level;
  }
};

TEST_F(Road, MilkFlowsStraightAndDiagonallyAndTheLevelClearsWhenConnected) {
  // Along row 4 to (2, 4), up to (2, 5), on to (3, 5), the piece at (4, 5); (3, 4) is closed,
  // so (3, 5) is reached across the corner of (2, 4).
  const std::set<std::pair<int, int>> corridor = {{0, 4}, {1, 4}, {2, 4}, {2, 5}, {3, 5}};
  Start(RoadLevel(corridor, {4, 5}));
  ASSERT_TRUE(app.StepUntil([&] { return Game().isGameResult; }, 600));
  EXPECT_EQ(Game().failReason, GameFailResultReason::Clear);
  for (const auto& [x, y] : corridor)
    EXPECT_TRUE(Board().GetSlot(x, y)->IsFilledSweet) << x << "," << y;
  EXPECT_TRUE(Board().GetSlot(4, 5)->IsFilledSweet);
  EXPECT_FALSE(Board().GetSlot(3, 4)->IsFilledSweet) << "rock candy keeps the milk out";
  EXPECT_FALSE(Board().GetSlot(5, 5)->IsFilledSweet);
  // The entry cell took the milk from its gate's side.
  const auto& entry = Board().GetSlot(0, 4)->fillingSide;
  EXPECT_NE(std::find(entry.begin(), entry.end(), Side::Left), entry.end());
  // Which cell is filled across a corner is left open: one diagonal side among the corridor cells
  // and the piece is enough.
  bool diagonal = false;
  for (const auto& [x, y] : corridor)
    for (Side s : Board().GetSlot(x, y)->fillingSide) diagonal |= IsDiagonal(s);
  for (Side s : Board().GetSlot(4, 5)->fillingSide) diagonal |= IsDiagonal(s);
  EXPECT_TRUE(diagonal) << "some cell took its milk across a corner";
  // Milk effects may still be playing when the level clears, so they get 60 more frames before
  // their counter has to be back at 0.
  app.StepFrames(60);
  EXPECT_EQ(Game().fillingMilkEffectCount, 0);
}

// Rock candy at (2, 4) and (3, 4) separates the corridor's end from the piece, so the milk stops
// at (1, 4) and the goal count stays 1.
TEST_F(Road, ClosedRoadNeverConnects) {
  Start(RoadLevel({{0, 4}, {1, 4}}, {4, 4}));
  // An event that must not happen cannot be waited for, so a fixed number of frames is stepped
  // instead.
  app.StepFrames(200);
  EXPECT_FALSE(Game().isGameResult);
  EXPECT_TRUE(Board().GetSlot(1, 4)->IsFilledSweet);
  EXPECT_NE(Board().GetSlot(4, 4)->GetBlock(), nullptr);
  EXPECT_EQ(Game().countOfEachTargetCount[static_cast<size_t>(CollectBlockType::GlimmerwayConnect)],
            1);
}

TEST_F(Road, GatesStandOutsideTheBoardAndTheExitFillShowsOnce) {
  // Two sub-boards are needed here, since the last sub-board gets no exit gate, as
  // NoExitGateOnTheLastSubBoard checks.
  Start(RoadLevel({{0, 4}, {1, 4}}, {4, 4}, 2));
  platform::GameObject* enter = Board().objGlimmerwayGateEnter.Get();
  platform::GameObject* exit = Board().objGlimmerwayGateExit.Get();
  ASSERT_NE(enter, nullptr);
  ASSERT_NE(exit, nullptr);
  const platform::Vec3 cell = Board().GetSlot(0, 4)->GetTransform().Position();
  EXPECT_FLOAT_EQ(enter->GetTransform().Position().x, cell.x - Board().arrowOffset);
  EXPECT_FLOAT_EQ(enter->GetTransform().LocalRotation(), 90.0f);
  EXPECT_FLOAT_EQ(exit->GetTransform().LocalRotation(), -90.0f);
  ASSERT_TRUE(Board().objGlimmerwayGateExitArrow);
  // Passing false addresses the exit gate. The call is made twice so that the count below can show
  // that the second one adds no further fill.
  Board().StartEffectGlimmerwayGateFillMilk(false);
  Board().StartEffectGlimmerwayGateFillMilk(false);
  app.StepFrames(1);
  EXPECT_FALSE(Board().objGlimmerwayGateExitArrow);
  int fills = 0;
  for (platform::Transform* child : exit->GetTransform().Children())
    fills += child->GetGameObject()->GetName() == "Eff_GWmode_fillmilk" ? 1 : 0;
  EXPECT_EQ(fills, 1);
}

// With one sub-board the first is also the last, so the exit gate that RoadLevel sets at (8, 4) is
// dropped and gateExitX reads -1 on the running board.
TEST_F(Road, NoExitGateOnTheLastSubBoard) {
  Start(RoadLevel({{0, 4}, {1, 4}}, {4, 4}));
  EXPECT_TRUE(Board().objGlimmerwayGateEnter);
  EXPECT_FALSE(Board().objGlimmerwayGateExit);
  EXPECT_EQ(Board().boardData->gateExitX, -1);
}

TEST_F(Road, CrackerMilkRows) {
  auto level = Level(Rows({{1, 8, 'R'}, {2, 7, 'R'}, {3, 8, 'R'}}));
  level->target = GoalTarget::CollectCracker;
  level->listBoardData[0].milkTile[3][2] = true;
  Start(level);
  EXPECT_EQ(Game().curOreoMilkHeight, 2);
  // Board rows run from 0 to 8, so 9 and -1 lie just outside at either end. No check follows: the
  // calls only have to return.
  Board().GenerateMilkTileRow(9);
  Board().GenerateMilkTileRow(-1);
}

}  // namespace
}  // namespace plumvale
