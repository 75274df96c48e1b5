// Green slime: a parent covers one chip next to its slime per turn, a hit on a child frees its
// chip and makes the parent skip a turn, a hit on the parent stuns it, the hammer finishes it.

#include <gtest/gtest.h>

#include "board/slot.h"
#include "level/booster_type.h"
#include "level/score_type.h"
#include "pieces/blocks/crunky.h"
#include "pieces/blocks/green_slime.h"
#include "pieces/chip.h"
#include "support/turn_fixture.h"

namespace plumvale {
namespace {

using test::Rows;

class GreenSlime : public test::TurnTest {
 protected:
  void StartWithParentAt(int x, int y, bool walledIn = false) {
    auto level = Level(Rows({}));
    MapBoardData& b = level->listBoardData[0];
    b.blocks[x][y] = IBlockType::GreenSlime;
    if (walledIn) {
      b.blocks[x + 1][y] = IBlockType::Crunky_HP3;
      b.blocks[x][y + 1] = IBlockType::Crunky_HP3;
    }
    Start(level);
  }
  GreenSlimeParent* Parent() { return BlockAt<GreenSlimeParent>(4, 4); }
  int Children() { return CountBlocks<GreenSlimeChild>(); }
  GreenSlimeChild* AnyChild(int* cx = nullptr, int* cy = nullptr) {
    for (int x = 0; x < 9; ++x) {
      for (int y = 0; y < 9; ++y) {
        if (auto* c = BlockAt<GreenSlimeChild>(x, y)) {
          if (cx != nullptr) *cx = x;
          if (cy != nullptr) *cy = y;
          return c;
        }
      }
    }
    return nullptr;
  }
  // Every child touches the parent or another child, covers a chip and holds it still.
  void ExpectChildrenConnected() {
    for (int x = 0; x < 9; ++x) {
      for (int y = 0; y < 9; ++y) {
        auto* c = BlockAt<GreenSlimeChild>(x, y);
        if (c == nullptr) continue;
        bool touches = false;
        for (auto [dx, dy] : {std::pair{0, 1}, {0, -1}, {1, 0}, {-1, 0}}) {
          BlockInterface* b = Board().GetBlock(x + dx, y + dy);
          touches |= b != nullptr && (b->blockType == IBlockType::GreenSlime ||
                                      b->blockType == IBlockType::GreenSlimeChild);
        }
        EXPECT_TRUE(touches) << x << "," << y;
        EXPECT_NE(ChipAt(x, y), nullptr) << x << "," << y;
        EXPECT_FALSE(Board().GetSlot(x, y)->gravity);
        EXPECT_EQ(Board().boardData->blocks[x][y], IBlockType::GreenSlimeChild);
        EXPECT_EQ(c->parentSlime.Get(), Parent());
      }
    }
  }
  bool NearCrush(int x, int y) {
    return Board().SlotCrush(x, y, true, ScoreType::Match3, true, 0, 0, Side::Null, false, -1);
  }
};

TEST_F(GreenSlime, EachTurnCoversOneMoreChipNextToTheSlime) {
  StartWithParentAt(4, 4);
  ASSERT_NE(Parent(), nullptr);
  ASSERT_EQ(Board().listSlime.size(), 1u);
  EXPECT_FALSE(Board().GetSlot(4, 4)->gravity);
  // The level start is the first breeding.
  EXPECT_EQ(Children(), 1);
  for (int turn = 2; turn <= 5; ++turn) {
    ASSERT_TRUE(Turn()) << Game().BusyReport();
    EXPECT_EQ(Children(), turn);
  }
  ExpectChildrenConnected();
  ExpectAtRest();
}

TEST_F(GreenSlime, AParentWithNoChipBesideItNeverBreeds) {
  auto level = Level(Rows({}));
  MapBoardData& b = level->listBoardData[0];
  b.blocks[0][0] = IBlockType::GreenSlime;
  b.blocks[1][0] = IBlockType::Crunky_HP3;
  b.blocks[0][1] = IBlockType::Crunky_HP3;
  Start(level);
  ASSERT_TRUE(Turn());
  ASSERT_TRUE(Turn());
  EXPECT_EQ(Children(), 0);
  ExpectAtRest();
}

// A parent walled in by another parent does not breed through it: every child is the other's.
TEST_F(GreenSlime, AParentDoesNotBreedThroughAnotherParent) {
  auto level = Level(Rows({}));
  MapBoardData& b = level->listBoardData[0];
  b.blocks[0][0] = IBlockType::GreenSlime;
  b.blocks[1][0] = IBlockType::GreenSlime;
  b.blocks[0][1] = IBlockType::Crunky_HP3;
  Start(level);
  GreenSlimeParent* open = BlockAt<GreenSlimeParent>(1, 0);
  ASSERT_NE(open, nullptr);
  ASSERT_TRUE(Turn());
  ASSERT_TRUE(Turn());
  // The level start and two turns: one child each, all from the open parent.
  EXPECT_EQ(Children(), 3);
  for (int x = 0; x < 9; ++x) {
    for (int y = 0; y < 9; ++y) {
      if (auto* c = BlockAt<GreenSlimeChild>(x, y)) {
        EXPECT_EQ(c->parentSlime.Get(), open) << x << "," << y;
      }
    }
  }
  ExpectAtRest();
}

TEST_F(GreenSlime, AHitOnTheParentStunsItForOneTurn) {
  StartWithParentAt(4, 4);
  ASSERT_EQ(Children(), 1);
  Game().EventCounter();
  Parent()->BlockCrush(-1, -1);
  app.StepSeconds(0.3f);
  EXPECT_TRUE(Parent()->IsStunned());
  // A second hit neither lengthens the stun nor skips a further turn.
  Parent()->BlockCrush(-1, -1);
  ASSERT_TRUE(Turn());
  EXPECT_EQ(Children(), 1);
  EXPECT_TRUE(Parent()->IsStunned());
  ASSERT_TRUE(Turn());
  EXPECT_EQ(Children(), 2);
  EXPECT_FALSE(Parent()->IsStunned());
  ExpectAtRest();
}

TEST_F(GreenSlime, AMatchBesideAChildFreesItsChipAndTheParentSkipsATurn) {
  StartWithParentAt(4, 4);
  int cx = 0, cy = 0;
  GreenSlimeChild* child = AnyChild(&cx, &cy);
  ASSERT_NE(child, nullptr);
  platform::Ref<Chip> covered = ChipAt(cx, cy);
  ASSERT_TRUE(covered);

  // A crush on the cell beside the child, away from the parent.
  const int nx = cx + (cx - 4), ny = cy + (cy - 4);
  Game().TurnStart();
  Game().EventCounter();
  NearCrush(nx, ny);
  EXPECT_TRUE(child->destroying);
  EXPECT_FALSE(Parent()->CanBreeding);
  Game().TurnEnd(false);
  ASSERT_TRUE(StepUntilTurnEnd());
  ASSERT_TRUE(Settled());
  // The child left and the parent skipped this turn's breeding.
  EXPECT_EQ(Children(), 0);
  EXPECT_TRUE(Board().GetSlot(cx, cy)->gravity);
  // The chip under it stays in play.
  ASSERT_TRUE(covered);
  EXPECT_FALSE(covered->destroing);
  EXPECT_TRUE(Parent()->CanBreeding);
  ASSERT_TRUE(Turn());
  EXPECT_EQ(Children(), 1);
  ExpectAtRest();
}

// A child takes no hit in the board event it was born in; the next event frees it.
TEST_F(GreenSlime, AChildHitInTheEventItWasBornStaysUntilTheNextEvent) {
  StartWithParentAt(4, 4);
  ASSERT_EQ(Children(), 1);
  int cx = 0, cy = 0;
  ASSERT_NE(AnyChild(&cx, &cy), nullptr);
  // A breeding within the board event of a crush, then that crush's hit on the newborn.
  Game().EventCounter();
  Parent()->Breeding();
  ASSERT_TRUE(app.StepUntil([&] { return Children() == 2; }, 300));
  GreenSlimeChild* newborn = nullptr;
  int bx = 0, by = 0;
  for (int x = 0; x < 9 && newborn == nullptr; ++x) {
    for (int y = 0; y < 9 && newborn == nullptr; ++y) {
      auto* c = BlockAt<GreenSlimeChild>(x, y);
      if (c != nullptr && !(x == cx && y == cy)) {
        newborn = c;
        bx = x;
        by = y;
      }
    }
  }
  ASSERT_NE(newborn, nullptr);
  ASSERT_EQ(newborn->eventCountBorn, Game().eventCount);
  newborn->BlockCrush(-1, -1);
  EXPECT_FALSE(newborn->destroying);
  EXPECT_TRUE(Parent()->CanBreeding);
  Game().EventCounter();
  newborn->BlockCrush(-1, -1);
  EXPECT_TRUE(newborn->destroying);
  EXPECT_FALSE(Parent()->CanBreeding);
  ASSERT_TRUE(Settled());
  EXPECT_EQ(BlockAt<GreenSlimeChild>(bx, by), nullptr);
  EXPECT_TRUE(Board().GetSlot(bx, by)->gravity);
  ExpectAtRest();
}

TEST_F(GreenSlime, AMatchBesideTheParentLeavesIt) {
  StartWithParentAt(4, 4);
  Game().EventCounter();
  int cx = 0, cy = 0;
  ASSERT_NE(AnyChild(&cx, &cy), nullptr);
  // The cell across the parent from its child.
  NearCrush(4 - (cx - 4), 4 - (cy - 4));
  EXPECT_TRUE(Parent()->CanBreeding);
  app.StepSeconds(0.3f);
  EXPECT_FALSE(Parent()->IsStunned());
  ASSERT_TRUE(Settled());
  ExpectAtRest();
}

TEST_F(GreenSlime, TheHammerFinishesAParentOnceAndForGood) {
  StartWithParentAt(4, 4);
  ASSERT_TRUE(Parent()->EnableBoosterHammer());
  Parent()->CrushByBooster(BoosterType::Hammer);
  EXPECT_FALSE(Parent()->EnableBoosterHammer());
  app.StepSeconds(0.5f);
  EXPECT_TRUE(Parent()->objDeathLoopEffect);
  const int before = Children();
  ASSERT_TRUE(Turn());
  EXPECT_EQ(Children(), before);
  Game().EventCounter();
  Parent()->BlockCrush(-1, -1);
  EXPECT_FALSE(Parent()->IsStunned());
  EXPECT_EQ(Board().GetBlock(4, 4), Parent());
  EXPECT_FALSE(Board().GetSlot(4, 4)->gravity);
  ExpectAtRest();
}

}  // namespace
}  // namespace plumvale
