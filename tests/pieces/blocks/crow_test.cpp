// Crows: once per turn a crow trades places with a chip on a straight neighbour, a magical crow
// first takes a special chip beside it off the board, and the first accepted hit removes either.

#include <gtest/gtest.h>

#include "board/slot.h"
#include "level/collect_block_type.h"
#include "level/powerup.h"
#include "pieces/blocks/crow.h"
#include "pieces/chip.h"
#include "support/turn_fixture.h"

namespace plumvale {
namespace {

using test::Rows;

class Crows : public test::TurnTest {
 protected:
  std::shared_ptr<MapData> level = Level(Rows({}));
  MapBoardData& Sub() { return level->listBoardData[0]; }
  void Block(int x, int y, IBlockType kind) { Sub().blocks[x][y] = kind; }
  // Where a crow is now, or (-1, -1).
  std::pair<int, int> Find(const Crow* crow) {
    for (int x = 0; x < 9; ++x)
      for (int y = 0; y < 9; ++y)
        if (Board().GetBlock(x, y) == crow) return {x, y};
    return {-1, -1};
  }
  void ExpectCrowCell(int x, int y, IBlockType kind) {
    EXPECT_EQ(Board().boardData->blocks[x][y], kind) << x << "," << y;
    EXPECT_FALSE(Board().GetSlot(x, y)->gravity);
    EXPECT_EQ(ChipAt(x, y), nullptr);
  }
};

TEST_F(Crows, ACrowTradesPlacesWithAChipBesideIt) {
  Block(4, 4, IBlockType::Crow);
  Start(level);
  Crow* crow = BlockAt<Crow>(4, 4);
  ASSERT_NE(crow, nullptr);
  ASSERT_EQ(Board().listCrowBlock.size(), 1u);
  // The level start does not move crows.
  ASSERT_EQ(Find(crow), std::make_pair(4, 4));
  std::map<std::pair<int, int>, platform::Ref<Chip>> beside;
  for (auto [x, y] : {std::pair{4, 5}, {4, 3}, {5, 4}, {3, 4}}) beside[{x, y}] = ChipAt(x, y);
  ASSERT_TRUE(Turn()) << Game().BusyReport();
  const auto at = Find(crow);
  ASSERT_TRUE(beside.contains(at)) << at.first << "," << at.second;
  ExpectCrowCell(at.first, at.second, IBlockType::Crow);
  // The chip it took the place of now stands where the crow stood.
  EXPECT_EQ(ChipAt(4, 4), beside[at].Get());
  EXPECT_EQ(Board().boardData->blocks[4][4], IBlockType::None);
  EXPECT_TRUE(Board().GetSlot(4, 4)->gravity);
  EXPECT_FALSE(beside[at]->isLockOnCrowMove);
  if (at.first != 4) {
    EXPECT_EQ(crow->Facing(), at.first > 4 ? Side::Right : Side::Left);
  }
  ExpectAtRest();
}

TEST_F(Crows, TheFirstCrowInTheListTakesTheOnlyChipTheOtherStays) {
  // Crows at (0, 0) and (2, 0); the one chip between them at (1, 0).
  Block(0, 0, IBlockType::Crow);
  Block(2, 0, IBlockType::Crow);
  for (auto [x, y] : {std::pair{0, 1}, {1, 1}, {2, 1}, {3, 0}}) Block(x, y, IBlockType::Crunky_HP3);
  Start(level);
  Crow* first = BlockAt<Crow>(0, 0);
  Crow* second = BlockAt<Crow>(2, 0);
  ASSERT_EQ(Board().listCrowBlock.front().Get(), first);
  platform::Ref<Chip> chip = ChipAt(1, 0);
  ASSERT_TRUE(Turn());
  EXPECT_EQ(Find(first), std::make_pair(1, 0));
  EXPECT_EQ(Find(second), std::make_pair(2, 0));
  EXPECT_EQ(ChipAt(0, 0), chip.Get());
  ExpectAtRest();
}

TEST_F(Crows, ACrowWithoutAChipBesideItStaysPut) {
  Block(0, 0, IBlockType::Crow);
  Block(1, 0, IBlockType::Crunky_HP3);
  Block(0, 1, IBlockType::MagicalCrow);
  Block(1, 1, IBlockType::Crunky_HP3);
  Block(0, 2, IBlockType::Crunky_HP3);
  Start(level);
  Crow* crow = BlockAt<Crow>(0, 0);
  Crow* magical = BlockAt<Crow>(0, 1);
  ASSERT_TRUE(Turn());
  EXPECT_EQ(Find(crow), std::make_pair(0, 0));
  EXPECT_EQ(Find(magical), std::make_pair(0, 1));
  ExpectAtRest();
}

TEST_F(Crows, AMagicalCrowTakesALineBombOffWithoutFiringIt) {
  Block(4, 4, IBlockType::MagicalCrow);
  Sub().powerUps[5][4] = static_cast<int>(Powerup::ColorHBomb);
  Start(level);
  Crow* crow = BlockAt<MagicalCrow>(4, 4);
  ASSERT_NE(crow, nullptr);
  platform::Ref<Chip> bomb = ChipAt(5, 4);
  ASSERT_TRUE(bomb);
  ASSERT_EQ(bomb->chipType, ChipType::HBomb);
  platform::Ref<Chip> rowEnd = ChipAt(8, 4);
  ASSERT_TRUE(Turn());
  // The crow attacked instead of moving; the bomb left without crushing its row.
  EXPECT_EQ(Find(crow), std::make_pair(4, 4));
  ASSERT_NE(ChipAt(5, 4), nullptr);
  EXPECT_NE(ChipAt(5, 4)->chipType, ChipType::HBomb);
  EXPECT_TRUE(rowEnd);
  EXPECT_EQ(ChipAt(8, 4), rowEnd.Get());
  ExpectAtRest();
}

// The crow step counts the magical crows' attacks (it waits the longer for the chips they take);
// a hit on a magical crow is no attack.
TEST_F(Crows, TheCrowStepCountsAttacksNotHitsOnMagicalCrows) {
  Block(4, 4, IBlockType::MagicalCrow);
  Sub().powerUps[5][4] = static_cast<int>(Powerup::ColorHBomb);
  Start(level);
  platform::Ref<Crow> crow = BlockAt<MagicalCrow>(4, 4);
  ASSERT_TRUE(crow);
  ASSERT_TRUE(Turn());
  EXPECT_EQ(Game().magicalCrowHitCount, 1);
  ASSERT_TRUE(crow);
  Game().EventCounter();
  crow->BlockCrush(-1, -1);
  ASSERT_TRUE(Settled());
  app.StepSeconds(1.5f);
  EXPECT_FALSE(crow);
  EXPECT_EQ(Game().magicalCrowHitCount, 1);
  ExpectAtRest();
}

TEST_F(Crows, TwoHitsInOneEventRemoveACrowOnceAndLowerItsGoalByOne) {
  Block(4, 4, IBlockType::Crow);
  Start(level);
  auto crowGoal = static_cast<size_t>(CollectBlockType::Crow);
  Game().countOfEachTargetCount[crowGoal] = 2;
  Game().countOfEachTargetCountPreValue[crowGoal] = 2;
  Crow* crow = BlockAt<Crow>(4, 4);
  Game().EventCounter();
  crow->BlockCrush(-1, -1);
  crow->BlockCrush(-1, -1);
  EXPECT_TRUE(Board().listCrowBlock.empty());
  EXPECT_EQ(Game().countOfEachTargetCountPreValue[crowGoal], 1);
  ASSERT_TRUE(Settled());
  app.StepSeconds(1.5f);
  EXPECT_EQ(Game().countOfEachTargetCount[crowGoal], 1);
  EXPECT_EQ(Board().GetBlock(4, 4), nullptr);
  EXPECT_EQ(Board().boardData->blocks[4][4], IBlockType::None);
  EXPECT_TRUE(Board().GetSlot(4, 4)->gravity);
  ASSERT_TRUE(Settled());
  EXPECT_NE(ChipAt(4, 4), nullptr);
  ExpectAtRest();
}

TEST_F(Crows, ACrowHitDuringItsMoveLeavesFromTheCellItReached) {
  Block(4, 4, IBlockType::Crow);
  Start(level);
  platform::Ref<Crow> crow = BlockAt<Crow>(4, 4);
  Game().TurnStart();
  Game().TurnEnd(false);
  ASSERT_TRUE(app.StepUntil([&] { return crow->IsMoving(); }, 200));
  Game().EventCounter();
  crow->BlockCrush(-1, -1);
  ASSERT_TRUE(StepUntilTurnEnd());
  ASSERT_TRUE(Settled());
  EXPECT_FALSE(crow);
  // The chip it traded with stands on the crow's old cell, and no cell keeps a crow.
  EXPECT_NE(ChipAt(4, 4), nullptr);
  for (int x = 0; x < 9; ++x) {
    for (int y = 0; y < 9; ++y) {
      EXPECT_NE(Board().boardData->blocks[x][y], IBlockType::Crow) << x << "," << y;
      EXPECT_TRUE(Board().GetSlot(x, y)->gravity) << x << "," << y;
    }
  }
  ExpectAtRest();
}

}  // namespace
}  // namespace plumvale
