// Goal chips: bring-down items collected at an exit cell, crackers, numbered chocolates called
// in number order.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/slot.h"
#include "level/collect_block_type.h"
#include "level/level_log.h"
#include "level/powerup.h"
#include "pieces/goals/number_chocolate_block.h"
#include "pieces/goals/number_chocolate_chip.h"
#include "pieces/simple_chip.h"
#include "play/animation_assistant.h"
#include "support/play_fixture.h"

namespace plumvale {
namespace {

using test::Cell;
using test::Rows;
using C = CollectBlockType;

int Landed(C kind) {
  return GameMain::main->countOfEachTargetCount[static_cast<size_t>(static_cast<int>(kind))];
}

class GoalChips : public test::PlayTest {
 protected:
  std::shared_ptr<MapData> GoalLevel(const std::vector<Cell>& cells, GoalTarget target,
                                     MapDataCollectBlock goal) {
    auto level = Level(Rows(cells));
    level->target = target;
    level->collectBlocks[0] = goal;
    return level;
  }
};

TEST_F(GoalChips, BringDownItemAtRestOnAnExitIsCollectedAndLands) {
  // The item starts on the exit cell (4, 0); a red line keeps a move on the board.
  auto level =
      GoalLevel({{1, 8, 'R'}, {2, 7, 'R'}, {3, 8, 'R'}}, GoalTarget::BringDown, {"N0D", 1});
  MapBoardData& b = level->listBoardData[0];
  b.powerUps[4][0] = static_cast<int>(Powerup::BringDownObject);
  b.bringDownGoal[4][0] = true;
  Start(level);
  Chip* now = ChipAt(4, 0);
  EXPECT_TRUE(now == nullptr || now->chipType != ChipType::BringDown) << "the item left its exit";
  EXPECT_EQ(Game().countOfEachTargetCountPreValue[static_cast<size_t>(C::BringDown)], 0);
  ASSERT_TRUE(app.StepUntil([] { return Landed(C::BringDown) == 0; }, 200));
  EXPECT_TRUE(Game().IsCompletedThrowCollectItem());
  EXPECT_EQ(Game().targetBringDownRemainCount, 0);
  EXPECT_EQ(Game().matching, 0);
}

TEST_F(GoalChips, BringDownItemWaitsForTheSwapToEnd) {
  // The item at (4, 1) swaps down into the exit (4, 0) with a green chip that makes no line:
  // the swap goes back and the item, on the exit only during the swap, is never collected.
  auto level = GoalLevel({{4, 0, 'G'}, {1, 8, 'R'}, {2, 7, 'R'}, {3, 8, 'R'}},
                         GoalTarget::BringDown, {"N0D", 1});
  MapBoardData& b = level->listBoardData[0];
  b.powerUps[4][1] = static_cast<int>(Powerup::BringDownObject);
  b.bringDownGoal[4][0] = true;
  Start(level);
  Chip* item = ChipAt(4, 1);
  ASSERT_NE(item, nullptr);
  ASSERT_EQ(item->chipType, ChipType::BringDown);
  EXPECT_EQ(item->id, -1) << "a bring-down item is not the yellow chip";
  Swap(4, 1, Side::Bottom);
  bool sawSwap = false;
  for (int i = 0; i < 100; ++i) {
    app.StepFrames(1);
    if (AnimationAssistant::main->Swaping()) {
      sawSwap = true;
      EXPECT_FALSE(item->destroing) << "collected during the swap, frame " << i;
    }
  }
  EXPECT_TRUE(sawSwap);
  ASSERT_TRUE(StepUntilTurnEnd());
  EXPECT_EQ(ChipAt(4, 1), item);
  EXPECT_EQ(Landed(C::BringDown), 1);
}

TEST_F(GoalChips, NumberedChocolatesOpenInNumberOrder) {
  // Blocks: number 1 green at (0, 0), number 2 red at (8, 0) and number 2 blue at (8, 8).
  auto level = GoalLevel({{1, 8, 'R'}, {2, 7, 'R'}, {3, 8, 'R'}}, GoalTarget::Score, {"O13", 3});
  MapBoardData& b = level->listBoardData[0];
  auto place = [&](int x, int y, int colour, int order) {
    b.blocks[x][y] =
        static_cast<IBlockType>(static_cast<int>(IBlockType::NumberChocolate_1) + colour);
    b.inOrder[x][y] = order;
  };
  place(0, 0, 3, 1);
  place(8, 0, 0, 2);
  place(8, 8, 4, 2);
  Start(level);
  auto* first = dynamic_cast<NumberChocolateChip*>(ChipAt(0, 0));
  ASSERT_NE(first, nullptr) << "number 1 opens when play starts";
  EXPECT_EQ(first->id, 3);
  EXPECT_TRUE(first->IsMatchable());
  EXPECT_NE(dynamic_cast<NumberChocolateBlock*>(Board().GetSlot(8, 0)->GetBlock()), nullptr);
  EXPECT_EQ(ChipAt(8, 0), nullptr);

  // Hits beside and on a waiting block do nothing.
  Board().GetSlot(8, 0)->GetBlock()->BlockCrush(-1, -1);
  EXPECT_FALSE(Board().GetSlot(8, 0)->GetBlock()->destroying);

  first->DestroyChip();
  ASSERT_TRUE(app.StepUntil([] { return Landed(C::NumberChocolate) == 2; }, 100));
  for (auto [x, y, colour] : {std::tuple{8, 0, 0}, std::tuple{8, 8, 4}}) {
    app.StepFrames(2);
    auto* chip = dynamic_cast<NumberChocolateChip*>(ChipAt(x, y));
    ASSERT_NE(chip, nullptr) << x << "," << y;
    EXPECT_EQ(chip->id, colour);
    EXPECT_EQ(chip->inOrder, 2);
  }
  // The last number calls one that no block has.
  auto* last = dynamic_cast<NumberChocolateChip*>(ChipAt(8, 0));
  last->DestroyChip();
  ASSERT_TRUE(app.StepUntil([] { return Landed(C::NumberChocolate) == 1; }, 100));
  EXPECT_EQ(Game().matching, 0);
}

TEST_F(GoalChips, NumberOutsideOneToNineIsALevelError) {
  std::vector<std::string> lines;
  SetLevelLogSink([&](std::string_view line) { lines.emplace_back(line); });
  auto level = GoalLevel({{1, 8, 'R'}, {2, 7, 'R'}, {3, 8, 'R'}}, GoalTarget::Score, {"O13", 1});
  level->listBoardData[0].blocks[0][0] = IBlockType::NumberChocolate_1;
  level->listBoardData[0].inOrder[0][0] = 12;
  Start(level);
  SetLevelLogSink({});
  auto* block = dynamic_cast<NumberChocolateBlock*>(Board().GetSlot(0, 0)->GetBlock());
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->inOrder, 0);
  bool logged = false;
  for (const std::string& l : lines) logged |= l.find("outside 1..9") != std::string::npos;
  EXPECT_TRUE(logged);
  Game().ActiveNumberChocolate(12);
  EXPECT_EQ(Board().GetSlot(0, 0)->GetBlock(), block);
}

TEST_F(GoalChips, SpriteOfColourAndNumber) {
  // Colour 3, number 5: index 3 * 9 + 5 - 1 = 31.
  auto level = GoalLevel({{1, 8, 'R'}, {2, 7, 'R'}, {3, 8, 'R'}}, GoalTarget::Score, {"O13", 1});
  level->listBoardData[0].blocks[0][0] = IBlockType::NumberChocolate_4;
  level->listBoardData[0].inOrder[0][0] = 5;
  Start(level);
  Game().ActiveNumberChocolate(5);
  app.StepFrames(1);
  auto* chip = dynamic_cast<NumberChocolateChip*>(ChipAt(0, 0));
  ASSERT_NE(chip, nullptr);
  EXPECT_EQ(chip->activeBlockSprites[31], NumberChocolateChip::SpritePath(3, 5));
  EXPECT_EQ(chip->id, 3);
}

TEST_F(GoalChips, CrushedChameleonsFlyToTheirGoalAndWinTheLevel) {
  // A blue line through the line bomb at (3, 4) sweeps row 4, where the two chameleons sit. The
  // filler has no blue, and the cells round the chameleons keep any colour they turn from a line.
  auto level = GoalLevel(
      {{2, 4, 'B'}, {3, 4, 'B'}, {4, 5, 'B'}, {0, 5, 'P'}, {0, 3, 'B'}, {8, 5, 'P'}, {8, 3, 'B'}},
      GoalTarget::Score, {"N0R", 2});
  MapBoardData& b = level->listBoardData[0];
  b.powerUps[3][4] = static_cast<int>(Powerup::ColorHBomb);
  b.powerUps[0][4] = static_cast<int>(Powerup::Chameleon);
  b.powerUps[8][4] = static_cast<int>(Powerup::Chameleon);
  Start(level);
  for (int x : {0, 8}) {
    auto* chameleon = dynamic_cast<SimpleChip*>(ChipAt(x, 4));
    ASSERT_NE(chameleon, nullptr) << x;
    EXPECT_EQ(chameleon->subType, SimpleChipSubType::Chameleon) << x;
  }
  EXPECT_EQ(Landed(C::Chameleon), 2);

  Swap(4, 5, Side::Bottom);
  // Both leave the flight count as they are crushed, and count when their tails land.
  ASSERT_TRUE(app.StepUntil(
      [&] { return Game().countOfEachTargetCountPreValue[static_cast<size_t>(C::Chameleon)] == 0; },
      200));
  EXPECT_GT(Landed(C::Chameleon), 0);
  EXPECT_GT(Game().throwingCollectItemCount, 0);
  ASSERT_TRUE(app.StepUntil([&] { return Game().isGameResult; }, 1500));
  EXPECT_EQ(Landed(C::Chameleon), 0);
  EXPECT_EQ(Game().failReason, GameFailResultReason::Clear);
}

}  // namespace
}  // namespace plumvale
