// The jam factory: fills with accepted hits, bursts at the turn end once the level controller
// opens its gate, and turns plain chips of other colours into its jam colour.

#include <gtest/gtest.h>

#include "board/slot.h"
#include "level/powerup.h"
#include "level/score_type.h"
#include "pieces/blocks/candy_factory.h"
#include "pieces/blocks/chocolate_jail.h"
#include "pieces/chip.h"
#include "pieces/simple_chip.h"
#include "platform/runtime/game_object.h"
#include "support/turn_fixture.h"

namespace plumvale {
namespace {

using test::Rows;

constexpr int PURPLE = 5;

class JamFactories : public test::TurnTest {
 protected:
  // A purple factory at (4, 4), on a board whose filler holds no purple; jails at the given
  // cells.
  void StartWithFactory(const std::vector<std::pair<int, int>>& jails = {}) {
    auto level = Level(Rows({}));
    MapBoardData& b = level->listBoardData[0];
    b.blocks[4][4] = IBlockType::CandyFactory_6;
    for (auto [x, y] : jails) b.blocks[x][y] = IBlockType::ChocolateJail;
    Start(level);
  }
  CandyFactory* Factory() { return BlockAt<CandyFactory>(4, 4); }
  int Purple() {
    int n = 0;
    for (int x = 0; x < 9; ++x) {
      for (int y = 0; y < 9; ++y) {
        auto* c = dynamic_cast<SimpleChip*>(ChipAt(x, y));
        if (c != nullptr && c->id == PURPLE) ++n;
      }
    }
    return n;
  }
  // One turn in which the factory takes the hits the callback gives it.
  template <class F>
  bool TurnWith(F hits) {
    Game().TurnStart();
    Game().EventCounter();
    hits();
    Game().TurnEnd(false);
    return StepUntilTurnEnd() && Settled();
  }
  bool NearCrush(int x, int y) {
    return Board().SlotCrush(x, y, true, ScoreType::Match3, true, 0, 0, Side::Null, false, -1);
  }
  void ExpectGateClosed() {
    EXPECT_FALSE(Game().canBombCandyFactory);
    EXPECT_TRUE(Game().completeBombCandyFactory);
    EXPECT_EQ(Game().SpewingCandyFactoryCount, 0);
    EXPECT_TRUE(Factory()->completeBombCandyFactory);
    EXPECT_EQ(Factory()->needCreateCandyCount, Factory()->CreateCount);
  }
};

TEST_F(JamFactories, BurstsAfterThreeEventsAndTurnsThreeChipsIntoJam) {
  StartWithFactory({{1, 1}, {7, 7}});
  ASSERT_NE(Factory(), nullptr);
  ASSERT_EQ(Board().listCandyFactory.size(), 1u);
  EXPECT_EQ(Factory()->SpewCandyID, PURPLE);
  EXPECT_FALSE(Board().GetSlot(4, 4)->gravity);
  const int jailedA = ChipAt(1, 1)->id, jailedB = ChipAt(7, 7)->id;
  // Two cells of one match beside it count once.
  ASSERT_TRUE(TurnWith([&] {
    NearCrush(5, 4);
    NearCrush(4, 5);
  }));
  EXPECT_EQ(Factory()->needCreateCandyCount, 2);
  ASSERT_TRUE(TurnWith([&] { Factory()->BlockCrush(-1, -1); }));
  EXPECT_EQ(Factory()->needCreateCandyCount, 1);
  const int before = Purple();
  ASSERT_TRUE(TurnWith([&] {
    Factory()->BlockCrush(-1, -1);
    // The burst waits at the gate until the turn end opens it.
    EXPECT_FALSE(Factory()->completeBombCandyFactory);
  }));
  EXPECT_EQ(Factory()->LandedDrops(), 3);
  EXPECT_EQ(Purple(), before + 3);
  // Chips under blockers are never targets.
  EXPECT_EQ(ChipAt(1, 1)->id, jailedA);
  EXPECT_EQ(ChipAt(7, 7)->id, jailedB);
  ExpectGateClosed();
  ExpectAtRest();
}

// Free purple chips far outnumber the free chips of other colours; every drop still lands on
// one of another colour, so each turns a chip into jam.
TEST_F(JamFactories, ABurstNeverAimsAtAChipOfItsOwnColour) {
  auto level = Level(Rows({}));
  MapBoardData& b = level->listBoardData[0];
  b.blocks[4][4] = IBlockType::CandyFactory_6;
  for (int x = 0; x < 9; ++x) {
    for (int y = 0; y < 9; ++y) {
      if ((x == 4 && y == 4) || (x <= 3 && y >= 7)) continue;  // the factory; the corner's move
      // Purple on the right, never three in a row; every other cell jailed.
      if (x >= 5 && y <= 6 && (x + y) % 3 != 0) {
        b.chips[x][y] = PURPLE + 1;
      } else {
        b.blocks[x][y] = IBlockType::ChocolateJail;
      }
    }
  }
  Start(level);
  ASSERT_NE(Factory(), nullptr);
  const int before = Purple();
  for (int hit = 0; hit < 3; ++hit) ASSERT_TRUE(TurnWith([&] { Factory()->BlockCrush(-1, -1); }));
  EXPECT_EQ(Factory()->LandedDrops(), 3);
  EXPECT_EQ(Purple(), before + 3);
  ExpectGateClosed();
  // Jam on the corner may leave no move: the board shuffles and play goes on.
  ASSERT_TRUE(app.StepUntil([&] { return Game().isPlaying && Game().CanIWait(); }, 1500));
  EXPECT_FALSE(Game().isGameResult);
  ExpectAtRest();
}

TEST_F(JamFactories, HitsWhileABurstWaitsDoNotFillTheNextOne) {
  StartWithFactory();
  Factory()->needCreateCandyCount = 1;
  const int before = Purple();
  ASSERT_TRUE(TurnWith([&] {
    Factory()->BlockCrush(-1, -1);
    Game().EventCounter();
    Factory()->BlockCrush(-1, -1);
    EXPECT_EQ(Factory()->needCreateCandyCount, -1);
  }));
  EXPECT_EQ(Purple(), before + 3);
  ExpectGateClosed();
  // The next turn starts a fresh count: no second burst.
  ASSERT_TRUE(TurnWith([&] { Factory()->BlockCrush(-1, -1); }));
  EXPECT_EQ(Factory()->needCreateCandyCount, 2);
  ExpectAtRest();
}

TEST_F(JamFactories, TheCandyPackRingMakesItThrowTwiceAsManyAtOnce) {
  StartWithFactory();
  const int before = Purple();
  ASSERT_TRUE(TurnWith([&] {
    EXPECT_TRUE(Factory()->GetGameObject()->SendMessage(CandyFactory::SPEW_BY_CANDY_PACK));
  }));
  EXPECT_EQ(Factory()->LandedDrops(), 6);
  EXPECT_EQ(Purple(), before + 6);
  ExpectGateClosed();
  ExpectAtRest();
}

TEST_F(JamFactories, WithoutAnOpenGateABurstThrowsNothing) {
  StartWithFactory();
  const int before = Purple();
  Game().EventCounter();
  Factory()->needCreateCandyCount = 1;
  Factory()->BlockCrush(-1, -1);
  app.StepSeconds(3.0f);
  EXPECT_EQ(Purple(), before);
  EXPECT_FALSE(Factory()->completeBombCandyFactory);
  EXPECT_EQ(Game().SpewingCandyFactoryCount, 0);
  ASSERT_TRUE(Turn());
  EXPECT_EQ(Purple(), before + 3);
  ExpectGateClosed();
}

// Drops for fewer chips than the burst throws: each chip that can take jam gets one drop, and a
// chip that turned special while its drop flew stays as it is.
TEST_F(JamFactories, ABurstThrowsOnlyAtTheChipsThereAreAndSparesASpecialThatArrived) {
  struct Case {
    const char* name;
    bool specialMidFlight;
    int purpleMade;
  };
  const Case cases[] = {{"two chips for three drops", false, 2},
                        {"one of them turned special", true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto level = Level(Rows({}));
    MapBoardData& b = level->listBoardData[0];
    b.blocks[4][4] = IBlockType::CandyFactory_6;
    // Every cell but two is safe from thrown pieces.
    for (int x = 0; x < 9; ++x)
      for (int y = 0; y < 9; ++y) b.safeObsSlot[x][y] = !((x == 1 || x == 7) && y == 1);
    Start(level);
    ASSERT_NE(Factory(), nullptr);
    Factory()->needCreateCandyCount = 1;
    const int before = Purple();
    Game().TurnStart();
    Game().EventCounter();
    Factory()->BlockCrush(-1, -1);
    Game().TurnEnd(false);
    if (c.specialMidFlight) {
      // The drops are in the air for a second; the chip at (7, 1) becomes a line bomb meanwhile.
      ASSERT_TRUE(app.StepUntil([&] { return Game().SpewingCandyFactoryCount > 0; }, 600));
      app.StepSeconds(0.5f);
      EXPECT_EQ(Factory()->LandedDrops(), 0);
      ASSERT_NE(Board().AddPowerup(7, 1, Powerup::ColorHBomb), nullptr);
    }
    ASSERT_TRUE(StepUntilTurnEnd());
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Factory()->LandedDrops(), 2);
    EXPECT_EQ(Purple(), before + c.purpleMade);
    if (c.specialMidFlight) {
      ASSERT_NE(ChipAt(7, 1), nullptr);
      EXPECT_EQ(ChipAt(7, 1)->chipType, ChipType::HBomb);
    }
    ExpectGateClosed();
    ExpectAtRest();
  }
}

}  // namespace
}  // namespace plumvale
