// Rescue pieces: the rescue figure under covered cells, the gingerman friend and the road
// connection piece freed by the road, the pocket's goal-in effects, and the road piece's cell
// code in the level text.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/slot.h"
#include "level/collect_block_type.h"
#include "level/map_board_data.h"
#include "pieces/goals/connection_obj.h"
#include "pieces/goals/pocket.h"
#include "pieces/goals/rescue_friend.h"
#include "support/play_fixture.h"

namespace plumvale {
namespace {

using test::Cell;
using test::Rows;
using C = CollectBlockType;

// What is still to be collected of a kind, lowered when a flying piece arrives. InFlight reads the
// counter that is lowered at the release. With a goal of 2, one release gives InFlight 1 at once,
// and Landed reaches 1 some frames later.
int Landed(C kind) { return GameMain::main->countOfEachTargetCount[static_cast<size_t>(kind)]; }
int InFlight(C kind) {
  return GameMain::main->countOfEachTargetCountPreValue[static_cast<size_t>(kind)];
}

class RescuePieces : public test::PlayTest {
 protected:
  std::shared_ptr<MapData> GoalLevel(MapDataCollectBlock goal) {
    // Moving the middle R from (2, 7) to (2, 8) lines up three in a row. Only the first goal entry
    // is replaced.
    auto level = Level(Rows({{1, 8, 'R'}, {2, 7, 'R'}, {3, 8, 'R'}}));
    level->collectBlocks[0] = goal;
    return level;
  }
};

TEST_F(RescuePieces, FigureIsReleasedOnceWhenItsLastCoveredCellOpens) {
  // A 1 x 2 figure anchored at (3, 4) covers (3, 4) and (3, 3), each under a jail. The goal asks
  // for two figures, so a second release would show in the in-flight counter.
  auto level = GoalLevel({"RB", 2});
  MapBoardData& b = level->listBoardData[0];
  // The board data must be complete before Start, which builds the figure from it.
  b.rescueGinerManSize[3][4] = RescueGingerManSize::Size1x2;
  b.blocks[3][4] = IBlockType::ChocolateJail;
  b.blocks[3][3] = IBlockType::ChocolateJail;
  Start(level);
  ASSERT_EQ(Board().ObjRescueGingerMan.size(), 1u);

  Game().EventCounter();
  Board().GetSlot(3, 4)->GetBlock()->BlockCrush(-1, -1);
  // Long enough for a wrong early release to show in the counter.
  app.StepFrames(120);
  EXPECT_EQ(Board().ObjRescueGingerMan.size(), 1u) << "one cell of the figure is still covered";
  EXPECT_EQ(InFlight(C::RescueGingerMan), 2);

  // The last cover goes, and the cells are checked again as a board step would: still once.
  Game().EventCounter();
  Board().GetSlot(3, 3)->GetBlock()->BlockCrush(-1, -1);
  // The release comes some frames after the hit. Waiting for less than 2, not for exactly 1, lets
  // a double release end the wait too, so that the check for 1 below reports it.
  ASSERT_TRUE(app.StepUntil([] { return InFlight(C::RescueGingerMan) < 2; }, 200));
  // Asks for both cells of the figure again after it has left the list. A second release would
  // take the counter from 1 to 0.
  Game().CheckRescueGingerMan(3, 4);
  Game().CheckRescueGingerMan(3, 3);
  EXPECT_TRUE(Board().ObjRescueGingerMan.empty());
  EXPECT_EQ(InFlight(C::RescueGingerMan), 1);
  ASSERT_TRUE(app.StepUntil([] { return Landed(C::RescueGingerMan) == 1; }, 200));
  EXPECT_TRUE(Game().IsCompletedThrowCollectItem());
}

TEST_F(RescuePieces, FriendIsFreedOnceAndItsCellTakesChips) {
  auto level = GoalLevel({"O5", 2});
  level->listBoardData[0].blocks[4][4] = IBlockType::RescueFriend;
  Start(level);
  auto* rescue = dynamic_cast<RescueFriend*>(Board().GetSlot(4, 4)->GetBlock());
  ASSERT_NE(rescue, nullptr);
  // Gravity is off while the friend holds its cell and comes back when it leaves, which lets chips
  // fall in.
  EXPECT_FALSE(Board().GetSlot(4, 4)->gravity);
  ASSERT_EQ(Board().remainRescueFriendInBoard, 1);
  rescue->BlockCrush(-1, -1);
  EXPECT_FALSE(rescue->destroying) << "hits pass a friend by";

  // The friend stays in its cell for a while after the first call, so a repeated call finds it
  // still there. Counting both would bring the counter from 2 to 0.
  rescue->Rescue();
  rescue->Rescue();
  EXPECT_EQ(InFlight(C::RescueFriend), 1);
  app.StepFrames(15);
  EXPECT_NE(Board().GetSlot(4, 4)->GetBlock(), nullptr) << "the friend leaves after 1 s";
  ASSERT_TRUE(app.StepUntil([&] { return Board().GetSlot(4, 4)->GetBlock() == nullptr; }, 60));
  EXPECT_TRUE(Board().GetSlot(4, 4)->gravity);
  ASSERT_TRUE(app.StepUntil([] { return Landed(C::RescueFriend) < 2; }, 200));
  EXPECT_EQ(Landed(C::RescueFriend), 1);
  EXPECT_EQ(Board().remainRescueFriendInBoard, 0);
  // Time for a second landing to arrive, if one had been sent.
  app.StepFrames(100);
  EXPECT_EQ(Landed(C::RescueFriend), 1);
  EXPECT_TRUE(Game().IsCompletedThrowCollectItem());
}

TEST_F(RescuePieces, ConnectionPieceFliesAndOpensItsCellAtOnce) {
  auto level = GoalLevel({"GWC", 1});
  level->listBoardData[0].glimmerwayConnect[4][4] = true;
  Start(level);
  auto* piece = dynamic_cast<ConnectionObj*>(Board().GetSlot(4, 4)->GetBlock());
  ASSERT_NE(piece, nullptr);
  // The piece is the slot's block but does not count as a chip.
  EXPECT_EQ(ChipAt(4, 4), nullptr);
  piece->Rescue();
  // No frame has been stepped since Rescue: unlike the friend, the piece gives up its cell inside
  // the call.
  EXPECT_EQ(Board().GetSlot(4, 4)->GetBlock(), nullptr);
  EXPECT_TRUE(Board().GetSlot(4, 4)->gravity);
  // The slot has already let go of the piece, so Rescue must cope with a call on a piece that is
  // out of its cell.
  piece->Rescue();
  ASSERT_TRUE(app.StepUntil([] { return Landed(C::GlimmerwayConnect) == 0; }, 200));
  EXPECT_TRUE(Game().IsGameSuccess(false));
}

TEST(Pocket, GoalInShowsTheSideTheCandyEntersFrom) {
  using E = SpawnStringEffectType;
  // Each pair holds the direction the candy rolls in and the effect for the opposite side: a candy
  // rolling to the top comes in at the bottom.
  const std::vector<std::pair<Side, E>> rows = {{Side::Top, E::PocketGoalInBottom},
                                                {Side::Bottom, E::PocketGoalInTop},
                                                {Side::Right, E::PocketGoalInLeft},
                                                {Side::Left, E::PocketGoalInRight}};
  for (const auto& [rolling, shown] : rows) EXPECT_EQ(Pocket::GoalInEffect(rolling), shown);
}

TEST(ConnectionCode, ReadsAndWritesBack) {
  std::string text;
  // A 9 x 9 board as 81 codes split by commas. Only the first cell carries the piece, and the
  // comma after the last code is cut off below.
  for (int i = 0; i < 81; ++i) text += i == 0 ? "N1:GWC," : "R,";
  text.pop_back();
  MapBoardData b;
  b.ReadBoardData(text);
  EXPECT_TRUE(b.glimmerwayConnect[0][0]);
  EXPECT_FALSE(b.glimmerwayConnect[1][0]);
  // Writing is asked for with the goal kind whose code is wanted, here Glimmerway.
  EXPECT_NE(b.GetSlotInfoJsonFormat(0, 0, GoalTarget::Glimmerway).find("GWC"), std::string::npos);
  EXPECT_EQ(MapDataCollectBlock::GetCollectBlockTypeFromString("GWC"), C::GlimmerwayConnect);
}

}  // namespace
}  // namespace plumvale
