// The pastry bag: its shot cadence, the stun a hit gives, the hammer that finishes it, and the
// board it leaves unlocked.

#include <gtest/gtest.h>

#include <vector>

#include "board/slot.h"
#include "level/booster_type.h"
#include "level/collect_block_type.h"
#include "pieces/blocks/chocolate_jail.h"
#include "pieces/blocks/pastry_bag.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/game_object.h"
#include "support/turn_fixture.h"

namespace plumvale {
namespace {

using test::Rows;

class PastryBags : public test::TurnTest {
 protected:
  // A bag at (4, 4) with its shot period.
  void StartWithBag(int makeTurnCount) {
    auto level = Level(Rows({}));
    MapBoardData& b = level->listBoardData[0];
    b.blocks[4][4] = IBlockType::PastryBag;
    b.param1[4][4] = makeTurnCount;
    b.param2[4][4] = 1;
    Start(level);
  }
  PastryBag* Bag() { return BlockAt<PastryBag>(4, 4); }
  int Jails() { return CountBlocks<ChocolateJail>(); }
};

TEST_F(PastryBags, ShootsAtEveryPeriodPlusOneCountedStep) {
  struct Case {
    int makeTurnCount;
    std::vector<int> jailsAfterEachTurn;  // the level start is the first counted step
  };
  const Case cases[] = {
      {0, {2, 3, 4, 5, 6}},
      {1, {1, 1, 2, 2, 3}},
      {2, {0, 1, 1, 1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "makeTurnCount " << c.makeTurnCount);
    StartWithBag(c.makeTurnCount);
    ASSERT_NE(Bag(), nullptr);
    EXPECT_FALSE(Board().GetSlot(4, 4)->gravity);
    ASSERT_EQ(Board().listPastryBag.size(), 1u);
    for (size_t t = 0; t < c.jailsAfterEachTurn.size(); ++t) {
      ASSERT_TRUE(Turn()) << Game().BusyReport();
      EXPECT_EQ(Jails(), c.jailsAfterEachTurn[t]) << "after turn " << t + 1;
    }
    ExpectAtRest();
  }
}

// Rail cells on the left, tunnel cells on the right: every jail lands in the two plain columns.
TEST_F(PastryBags, NoJailLandsOnARailOrATunnelCell) {
  auto level = Level(Rows({}));
  MapBoardData& b = level->listBoardData[0];
  b.blocks[4][4] = IBlockType::PastryBag;
  b.param1[4][4] = 0;
  b.param2[4][4] = 1;
  for (int y = 0; y < 9; ++y) {
    for (int x = 0; x <= 3; ++x) b.rail[x][y] = true;
    for (int x = 6; x <= 8; ++x) b.tunnel[x][y] = 1;  // open at top and bottom
  }
  Start(level);
  for (int t = 0; t < 4; ++t) ASSERT_TRUE(Turn()) << Game().BusyReport();
  ASSERT_GE(Jails(), 4);
  for (int x = 0; x < 9; ++x) {
    for (int y = 0; y < 9; ++y) {
      if (dynamic_cast<ChocolateJail*>(Board().GetBlock(x, y)) != nullptr) {
        EXPECT_TRUE(x == 4 || x == 5) << "a jail on " << x << "," << y;
      }
    }
  }
  ExpectAtRest();
}

TEST_F(PastryBags, JailLandsOnAPlainChipAndShowsOnceTheDropHasLanded) {
  StartWithBag(0);
  ASSERT_EQ(Jails(), 1);
  Game().TurnStart();
  Game().TurnEnd(false);
  // Mid-shot: the jail already holds its chip but is not drawn, and the board is held.
  ASSERT_TRUE(app.StepUntil([&] { return Jails() == 2; }, 400));
  EXPECT_GT(Game().isLockDrop.Count(), 0);
  EXPECT_FALSE(Game().isPlaying);
  ChocolateJail* fresh = nullptr;
  for (int x = 0; x < 9; ++x) {
    for (int y = 0; y < 9; ++y) {
      auto* j = dynamic_cast<ChocolateJail*>(Board().GetBlock(x, y));
      if (j == nullptr) continue;
      auto* sr = j->GetGameObject()->GetComponentInChildren<platform::SpriteRenderer>(true);
      if (sr != nullptr && !sr->IsEnabled()) fresh = j;
    }
  }
  ASSERT_NE(fresh, nullptr);
  Slot* cell = fresh->GetSlot();
  ASSERT_NE(cell, nullptr);
  EXPECT_NE(cell->GetChip(), nullptr);
  EXPECT_FALSE(cell->gravity);
  ASSERT_TRUE(StepUntilTurnEnd());
  ASSERT_TRUE(Settled());
  auto* sr = fresh->GetGameObject()->GetComponentInChildren<platform::SpriteRenderer>(true);
  EXPECT_TRUE(sr->IsEnabled());
  ExpectAtRest();
}

TEST_F(PastryBags, AHitStunsForOneStepAndASecondHitChangesNothing) {
  StartWithBag(0);
  ASSERT_EQ(Jails(), 1);
  Game().EventCounter();
  Bag()->BlockCrush(-1, -1);
  Bag()->BlockCrush(-1, -1);
  EXPECT_TRUE(Bag()->IsStunned());
  app.StepSeconds(0.7f);
  EXPECT_TRUE(Bag()->mObjCrushedEffect);
  // The stunned step shoots nothing; the next ends the stun display and shoots again.
  ASSERT_TRUE(Turn());
  EXPECT_EQ(Jails(), 1);
  EXPECT_FALSE(Bag()->IsStunned());
  ASSERT_TRUE(Turn());
  EXPECT_EQ(Jails(), 2);
  EXPECT_FALSE(Bag()->mObjCrushedEffect);
  ExpectAtRest();
}

TEST_F(PastryBags, ABrokenJailHoldsEveryBagForThatTurn) {
  StartWithBag(0);
  ASSERT_EQ(Jails(), 1);
  const int counted = Bag()->CurrentTurnCount();
  Game().canMakeChocolateJail = false;
  ASSERT_TRUE(Turn());
  EXPECT_EQ(Jails(), 1);
  EXPECT_EQ(Bag()->CurrentTurnCount(), counted);
  EXPECT_TRUE(Game().canMakeChocolateJail);
  ExpectAtRest();
}

TEST_F(PastryBags, HammerMidShotFinishesTheBagOnceItsJailShows) {
  StartWithBag(0);
  Game().countOfEachTargetCount[static_cast<size_t>(CollectBlockType::PastryBag)] = 1;
  Game().TurnStart();
  Game().TurnEnd(false);
  ASSERT_TRUE(app.StepUntil([&] { return Jails() == 2; }, 400));
  ASSERT_TRUE(Bag()->shotRoutine);
  EXPECT_TRUE(Bag()->EnableBoosterHammer());
  Bag()->CrushByBooster(BoosterType::Hammer);
  EXPECT_TRUE(Bag()->IsCrushed());
  EXPECT_FALSE(Bag()->EnableBoosterHammer());
  // The shot goes on to show its jail; the bag is finished afterwards.
  EXPECT_EQ(Game().countOfEachTargetCount[static_cast<size_t>(CollectBlockType::PastryBag)], 1);
  ASSERT_TRUE(StepUntilTurnEnd());
  app.StepSeconds(1.0f);
  EXPECT_TRUE(Bag()->objCrushedEffect);
  EXPECT_EQ(Game().countOfEachTargetCount[static_cast<size_t>(CollectBlockType::PastryBag)], 0);
  // A finished bag keeps its cell blocked and never shoots again.
  EXPECT_EQ(Board().GetBlock(4, 4), Bag());
  EXPECT_FALSE(Board().GetSlot(4, 4)->gravity);
  ASSERT_TRUE(Turn());
  EXPECT_EQ(Jails(), 2);
  ExpectAtRest();
}

}  // namespace
}  // namespace plumvale
