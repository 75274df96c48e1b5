// Dirt blocks of a digging level: one level per board event, the hit sounds, and what the last
// level does (an explosion, a column crush, moves); the walled blank that takes nothing.

#include <set>
#include <utility>

#include "core/sound/sfx_index.h"
#include "pieces/blocks/dig.h"
#include "pieces/blocks/sprite_drink.h"
#include "support/crush_board.h"

namespace plumvale::test {
namespace {

// Each test writes block kinds into Sub() before Build(), then calls NextEvent() ahead of a crush,
// because a dirt block gives up at most one level per board event. Levels are read straight after
// the crush, with no frames stepped in between.
class DigBlocks : public CrushBoard {
 protected:
  void Fill(IBlockType kind) {
    for (int x = 0; x < 9; ++x)
      for (int y = 0; y < 9; ++y) Sub().blocks[x][y] = kind;
  }
  // Null when the cell is empty or holds a block that is not a Dig, so a test that dereferences
  // the result relies on the dirt still being there.
  Dig* At(int x, int y) { return dynamic_cast<Dig*>(Board().GetBlock(x, y)); }
};

TEST_F(DigBlocks, AnExplosionAtTheEdgeCrushesItsThirteenCellsThatLieOnTheBoard) {
  Fill(IBlockType::Digging_HP2);
  Sub().blocks[0][4] = IBlockType::Digging_HP1_Bomb1;
  // A red drink takes hits of red only: the explosion has no colour and leaves it.
  Sub().blocks[1][3] = IBlockType::SpriteDrink_1_HP1;
  Build();
  NextEvent();
  EXPECT_TRUE(Board().BlockCrush(0, 4, false));
  // The full shape is every cell within two steps of the bomb: 1 + 4 + 8 = 13. From (0, 4) nine of
  // them lie on the board; without the bomb itself and the drink at (1, 3), these seven remain.
  const std::set<std::pair<int, int>> hit = {{0, 3}, {1, 4}, {0, 5}, {1, 5},
                                             {2, 4}, {0, 6}, {0, 2}};
  for (int x = 0; x < 9; ++x) {
    for (int y = 0; y < 9; ++y) {
      // Neither cell holds a Dig by now, so At() would give null for both.
      if ((x == 0 && y == 4) || (x == 1 && y == 3)) continue;
      ASSERT_NE(At(x, y), nullptr) << x << "," << y;
      EXPECT_EQ(At(x, y)->level, hit.count({x, y}) ? 1 : 2) << x << "," << y;
    }
  }
  auto* drink = dynamic_cast<SpriteDrink*>(Board().GetBlock(1, 3));
  ASSERT_NE(drink, nullptr);
  EXPECT_FALSE(drink->destroying);
  // The bomb's own cell is open at once; its object goes two seconds later.
  EXPECT_EQ(Board().GetBlock(0, 4), nullptr);
  EXPECT_TRUE(Board().GetSlot(0, 4)->gravity);
  EXPECT_EQ(Sub().blocks[0][4], IBlockType::None);
  ASSERT_TRUE(Settle());
}

TEST_F(DigBlocks, TwoCrushesInOneEventTakeOneLevel) {
  Sub().blocks[4][4] = IBlockType::Digging_HP3;
  Build();
  NextEvent();
  Board().SlotCrush(4, 4);
  // This crush is on the left neighbour and reaches (4, 4) from the side. The level goes from 3 to
  // 2 and not to 1, since both hits fall in one event.
  Board().SlotCrush(3, 4, true);
  EXPECT_EQ(At(4, 4)->level, 2);
  NextEvent();
  Board().SlotCrush(4, 4);
  EXPECT_EQ(At(4, 4)->level, 1);
  ASSERT_TRUE(Settle());
}

TEST_F(DigBlocks, AColumnBlockOnTheBottomRowCrushesItsColumnUpward) {
  Fill(IBlockType::Digging_HP2);
  Sub().blocks[4][0] = IBlockType::Digging_HP1_Bomb3;
  Build();
  NextEvent();
  Board().BlockCrush(4, 0, false);
  // Starts at 1 because the crushed block itself stood at (4, 0).
  for (int y = 1; y < 9; ++y) EXPECT_EQ(At(4, y)->level, 1) << y;
  EXPECT_EQ(At(3, 0)->level, 2);
  EXPECT_EQ(At(5, 1)->level, 2);
  ASSERT_TRUE(Settle());
}

TEST_F(DigBlocks, AMovesBlockLeavesNoCrushAndAsksForItsMoves) {
  Fill(IBlockType::Digging_HP2);
  Sub().blocks[4][4] = IBlockType::Digging_HP1_Bomb2;
  Build();
  NextEvent();
  Board().BlockCrush(4, 4, false);
  EXPECT_TRUE(Gm().IsGettingItem);
  // The cell directly above would be at 1 had the block exploded or crushed its column.
  EXPECT_EQ(At(4, 5)->level, 2);
  EXPECT_EQ(Board().GetBlock(4, 4), nullptr);
}

TEST(DigSounds, TheHitSoundFollowsTheLevelLeft) {
  struct Case {
    IBlockType kind;
    int left;
    SFXIndex sound;
  };
  // Rows one and four both leave 2 levels yet differ in sound, so the kind matters as well as the
  // level left.
  for (const Case& c : {Case{IBlockType::Digging_HP3_Bomb2, 2, SFXIndex::Dig5Move},
                        Case{IBlockType::Digging_HP3_Bomb2, 1, SFXIndex::DigBlock},
                        Case{IBlockType::Digging_HP2_Bomb2, 1, SFXIndex::DigBlock},
                        Case{IBlockType::Digging_HP3, 2, SFXIndex::DigBlock},
                        Case{IBlockType::Digging_HP1, 0, SFXIndex::DigLastBlock}}) {
    EXPECT_EQ(Dig::CrushSoundOf(c.kind, c.left), static_cast<int>(c.sound))
        << static_cast<int>(c.kind) << " " << c.left;
  }
}

TEST_F(DigBlocks, TheLongerAxisOfTheOffsetGivesTheCrushDirection) {
  EXPECT_EQ(Dig::FindRollingDirection(1, 0), Side::Right);
  EXPECT_EQ(Dig::FindRollingDirection(0, 1), Side::Top);
  EXPECT_EQ(Dig::FindRollingDirection(-2, 0), Side::Left);
  EXPECT_EQ(Dig::FindRollingDirection(0, -2), Side::Bottom);
  EXPECT_EQ(Dig::FindRollingDirection(1, -2), Side::Bottom);
  // On a tie either axis may win. If both are equally likely, 64 draws miss one side with a chance
  // of only 2 in 2^64.
  std::set<Side> ties;
  for (int i = 0; i < 64; ++i) ties.insert(Dig::FindRollingDirection(1, 1));
  EXPECT_EQ(ties, (std::set<Side>{Side::Right, Side::Top}));
}

TEST_F(DigBlocks, ABlankTakesNoHitNoSwapAndNoBooster) {
  Sub().blocks[4][4] = IBlockType::DiggingBlank;
  Build();
  auto* blank = dynamic_cast<DigBlank*>(Board().GetBlock(4, 4));
  ASSERT_NE(blank, nullptr);
  Slot* cell = Board().GetSlot(4, 4);
  EXPECT_FALSE(cell->canBeCrush);
  EXPECT_FALSE(cell->canBeControl);
  EXPECT_FALSE(cell->gravity);
  NextEvent();
  EXPECT_FALSE(Board().SlotCrush(4, 4, true));
  EXPECT_FALSE(blank->destroying);
  EXPECT_FALSE(blank->EnableBoosterHammer());
  EXPECT_FALSE(blank->EnableBoosterCandyPack());
  // (4, 5) is on the board, so the missing link comes from the blank's wall and not from the
  // board's edge.
  EXPECT_EQ((*cell)[Side::Top], nullptr);
}

}  // namespace
}  // namespace plumvale::test
