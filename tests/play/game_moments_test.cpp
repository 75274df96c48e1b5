// Moments of one level, played headless: swaps, matches, specials, cascades, turn ends.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/board_random.h"
#include "board/slot.h"
#include "board/slot_for_chip.h"
#include "core/analytics/app_event_manager.h"
#include "level/chip_type.h"
#include "level/i_block_type.h"
#include "level/powerup.h"
#include "pieces/block_interface.h"
#include "pieces/blocks/crunky.h"
#include "pieces/blocks/sprite_drink.h"
#include "pieces/chip.h"
#include "platform/runtime/time.h"
#include "play/animation_assistant.h"
#include "support/play_fixture.h"

namespace plumvale {
namespace {

using test::Cell;
using test::Rows;

class GameMoments : public test::PlayTest {
 protected:
  // Steps until a chip of the kind is on the board; where it was made.
  Chip* StepUntilMade(ChipType kind, int& x, int& y) {
    Chip* found = nullptr;
    app.StepUntil(
        [&] {
          for (int cx = 0; cx < 9 && found == nullptr; ++cx) {
            for (int cy = 0; cy < 9 && found == nullptr; ++cy) {
              Chip* c = ChipAt(cx, cy);
              if (c != nullptr && c->chipType == kind) {
                found = c;
                x = cx;
                y = cy;
              }
            }
          }
          return found != nullptr;
        },
        300);
    return found;
  }
};

TEST_F(GameMoments, SwapWithoutMatchSwapsBackAndSpendsNoMove) {
  Start(Level(Rows({})));
  Chip* a = ChipAt(4, 4);
  Chip* b = ChipAt(5, 4);
  const int events = Game().eventCount;
  const int unmatched = AppEventManager::m_TempBox.GameUnMatchedMoveBlockCount;
  Swap(4, 4, Side::Right);
  EXPECT_EQ(Game().eventCount, events + 1);
  EXPECT_EQ(platform::Time::TargetFrameRate(), 50);
  ASSERT_TRUE(StepUntilTurnEnd());
  EXPECT_EQ(ChipAt(4, 4), a);
  EXPECT_EQ(ChipAt(5, 4), b);
  EXPECT_EQ(a->GetTransform().Position(), Board().GetSlotPosition(4, 4));
  EXPECT_EQ(Game().MoveCount(), 30);
  EXPECT_TRUE(Game().isTurnResultEnd);
  // The turn never ended, so the rate stays up until the next turn end.
  EXPECT_EQ(platform::Time::TargetFrameRate(), 50);
  EXPECT_EQ(AppEventManager::m_TempBox.GameUnMatchedMoveBlockCount, unmatched + 1);
  EXPECT_EQ(AppEventManager::m_TempBox.UsedMoveCount, 0);
}

struct SpecialCase {
  const char* name;
  std::vector<Cell> cells;  // purple chips; the last one is swapped toward `side`
  Side side;
  int specialX, specialY;
  ChipType special;
};

TEST_F(GameMoments, MatchShapesLeaveTheirSpecialOnTheMovedChip) {
  const std::vector<SpecialCase> cases = {
      {"row of four: vertical line bomb",
       {{1, 4, 'P'}, {2, 4, 'P'}, {4, 4, 'P'}, {3, 5, 'P'}},
       Side::Bottom,
       3,
       4,
       ChipType::VBomb},
      {"column of four: horizontal line bomb",
       {{4, 1, 'P'}, {4, 2, 'P'}, {4, 4, 'P'}, {5, 3, 'P'}},
       Side::Left,
       4,
       3,
       ChipType::HBomb},
      {"T: bomb",
       {{1, 4, 'P'}, {3, 4, 'P'}, {2, 3, 'P'}, {2, 2, 'P'}, {2, 5, 'P'}},
       Side::Bottom,
       2,
       4,
       ChipType::SimpleBomb},
      {"L: bomb",
       {{3, 4, 'P'}, {4, 4, 'P'}, {2, 3, 'P'}, {2, 2, 'P'}, {2, 5, 'P'}},
       Side::Bottom,
       2,
       4,
       ChipType::SimpleBomb},
      {"five in a row: rainbow bomb",
       {{0, 4, 'P'}, {1, 4, 'P'}, {3, 4, 'P'}, {4, 4, 'P'}, {2, 5, 'P'}},
       Side::Bottom,
       2,
       4,
       ChipType::RainbowBomb},
  };
  for (const SpecialCase& c : cases) {
    SCOPED_TRACE(c.name);
    Start(Level(Rows(c.cells)));
    const auto& [mx, my, mc] = c.cells.back();
    (void)mc;
    Swap(mx, my, c.side);
    int x = -1, y = -1;
    Chip* made = StepUntilMade(c.special, x, y);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(x, c.specialX);
    EXPECT_EQ(y, c.specialY);
    ASSERT_TRUE(StepUntilTurnEnd());
    if (c.special != ChipType::RainbowBomb) {
      EXPECT_EQ(made->id, 5);
    }
    EXPECT_EQ(Game().MoveCount(), 29);
    EXPECT_EQ(AppEventManager::m_TempBox.UsedMoveCount, 1);
    // No other purple is left on the board.
    for (int x = 0; x < 9; ++x) {
      for (int y = 0; y < 9; ++y) {
        Chip* chip = ChipAt(x, y);
        if (chip != nullptr && chip != made) {
          EXPECT_NE(chip->id, 5) << x << "," << y;
        }
      }
    }
  }
}

TEST_F(GameMoments, CascadeRaisesTheComboAndMultipliesItsScore) {
  // Purple column of three at the left edge; when it goes, the blue above lands between two
  // blues on the bottom row.
  Start(
      Level(Rows({{0, 0, 'P'}, {0, 1, 'P'}, {1, 2, 'P'}, {0, 3, 'B'}, {1, 0, 'B'}, {2, 0, 'B'}})));
  Swap(1, 2, Side::Left);
  ASSERT_TRUE(StepUntilTurnEnd());
  EXPECT_EQ(Game().ComboCount(), 2);
  // 60 for the first match, 60 x 2 for the second.
  EXPECT_EQ(Game().Score(), 60 + 120);
  EXPECT_EQ(Game().MoveCount(), 29);
}

TEST_F(GameMoments, OneMatchPerFrameHighestPotentialFirst) {
  // Ready matches at the start: a purple row of four and, to its left, a blue row of three.
  auto level = Level(Rows(
      {{0, 7, 'B'}, {1, 7, 'B'}, {2, 7, 'B'}, {4, 1, 'P'}, {5, 1, 'P'}, {6, 1, 'P'}, {7, 1, 'P'}}));
  BoardRandom::SetSeed(1);
  Game().StartProto(level);
  auto purpleGone = [&] {
    return ChipAt(4, 1) == nullptr || ChipAt(4, 1)->isCombineBomb || ChipAt(4, 1)->destroing;
  };
  auto blueGone = [&] { return ChipAt(0, 7) == nullptr || ChipAt(0, 7)->destroing; };
  ASSERT_TRUE(app.StepUntil([&] { return purpleGone() || blueGone(); }, 300));
  EXPECT_TRUE(purpleGone());
  EXPECT_FALSE(blueGone());
  app.StepFrames(1);
  EXPECT_TRUE(blueGone());
}

TEST_F(GameMoments, EqualPotentialsResolveLeftmostFirst) {
  auto level =
      Level(Rows({{6, 2, 'B'}, {7, 2, 'B'}, {8, 2, 'B'}, {0, 6, 'P'}, {1, 6, 'P'}, {2, 6, 'P'}}));
  BoardRandom::SetSeed(1);
  Game().StartProto(level);
  auto purpleGone = [&] { return ChipAt(0, 6) == nullptr || ChipAt(0, 6)->destroing; };
  auto blueGone = [&] { return ChipAt(8, 2) == nullptr || ChipAt(8, 2)->destroing; };
  ASSERT_TRUE(app.StepUntil([&] { return purpleGone() || blueGone(); }, 300));
  EXPECT_TRUE(purpleGone());
  EXPECT_FALSE(blueGone());
}

TEST_F(GameMoments, TurnEndsAfterTheBoardRestsAndTheRateDrops) {
  Start(Level(Rows({{1, 4, 'P'}, {2, 4, 'P'}, {3, 5, 'P'}})));
  Swap(3, 5, Side::Bottom);
  EXPECT_EQ(platform::Time::TargetFrameRate(), 50);
  // The kept swap ends its turn when its motion is over.
  ASSERT_TRUE(app.StepUntil([&] { return !Game().isTurnResultEnd; }, 100));
  // Count the frames between the board's last busy frame and the end of the turn.
  int frames = 0;
  int lastBusy = 0;
  while (!Game().isTurnResultEnd && frames < 600) {
    app.StepFrames(1);
    ++frames;
    if (!Game().CanIWait()) lastBusy = frames;
    if (!Game().isTurnResultEnd) {
      EXPECT_EQ(platform::Time::TargetFrameRate(), 50);
    }
  }
  ASSERT_TRUE(Game().isTurnResultEnd);
  EXPECT_GT(Game().Score(), 0);
  // More than 0.1 s of rest at 50 frames a second, and no longer than it takes to notice.
  const int resting = frames - lastBusy;
  EXPECT_GE(resting, 5);
  EXPECT_LE(resting, 8);
  EXPECT_EQ(platform::Time::TargetFrameRate(), 30);
}

TEST_F(GameMoments, JailedChipInALineOfFourStaysPut) {
  auto level = Level(Rows({{1, 4, 'P'}, {2, 4, 'P'}, {4, 4, 'P'}, {3, 5, 'P'}}));
  level->listBoardData[0].blocks[4][4] = IBlockType::ChocolateJail;
  Start(level);
  Chip* jailed = ChipAt(4, 4);
  ASSERT_NE(jailed, nullptr);
  ASSERT_NE(Board().GetSlot(4, 4)->GetBlock(), nullptr);
  Swap(3, 5, Side::Bottom);
  int x = -1, y = -1;
  ASSERT_NE(StepUntilMade(ChipType::VBomb, x, y), nullptr);
  EXPECT_EQ(x, 3);
  EXPECT_EQ(y, 4);
  ASSERT_TRUE(StepUntilTurnEnd());
  // The jail took the hit; the chip inside did not fly into the bomb.
  EXPECT_EQ(ChipAt(4, 4), jailed);
  EXPECT_FALSE(jailed->isCombineBomb);
  EXPECT_FALSE(jailed->destroing);
  EXPECT_EQ(jailed->id, 5);
  EXPECT_EQ(Board().GetSlot(4, 4)->GetBlock(), nullptr);
}

TEST_F(GameMoments, FiveMovesNoticeOnlyAtExactlyFive) {
  for (int moves : {6, 5}) {
    SCOPED_TRACE(moves);
    Start(Level(Rows({{1, 4, 'P'}, {2, 4, 'P'}, {3, 5, 'P'}}), moves));
    Swap(3, 5, Side::Bottom);
    ASSERT_TRUE(StepUntilTurnEnd());
    EXPECT_EQ(Game().MoveCount(), moves - 1);
    EXPECT_EQ(Game().textEffectsShown, moves == 6 ? 1 : 0);
  }
}

// A purple area bomb at (4, 4) joins a purple line when (3, 5) is swapped down. Its blast takes
// two cells up its column: the chip three cells above survives the turn.
TEST_F(GameMoments, AnAreaBombInAMatchBlastsItsDiamondOnly) {
  Start(Level(Rows({{2, 4, 'P'}, {3, 5, 'P'}, {4, 4, 'P'}})));
  ASSERT_NE(Board().AddPowerup(4, 4, Powerup::SimpleBomb, -1), nullptr);
  ASSERT_TRUE(StepUntilTurnEnd());
  ChipRef twoAbove(ChipAt(4, 6));
  ChipRef threeAbove(ChipAt(4, 7));
  ChipRef twoRight(ChipAt(6, 4));
  ChipRef threeRight(ChipAt(7, 4));
  Swap(3, 5, Side::Bottom);
  ASSERT_TRUE(StepUntilTurnEnd());
  EXPECT_FALSE(twoAbove && !twoAbove->destroing);
  EXPECT_FALSE(twoRight && !twoRight->destroing);
  EXPECT_TRUE(threeRight && !threeRight->destroing);
  EXPECT_TRUE(threeAbove && !threeAbove->destroing);
  EXPECT_EQ(Game().gravity + Game().matching + Game().animate, 0);
}

// A horizontal line bomb swapped into a vertical match sweeps its whole row.
TEST_F(GameMoments, ALineBombInAMatchSweepsItsRow) {
  Start(Level(Rows({{4, 2, 'P'}, {4, 3, 'P'}})));
  ASSERT_NE(Board().AddPowerup(5, 4, Powerup::ColorHBomb, 5), nullptr);
  ASSERT_TRUE(StepUntilTurnEnd());
  std::vector<ChipRef> row;
  for (int x = 0; x < 9; ++x) row.emplace_back(ChipAt(x, 4));
  ChipRef above(ChipAt(3, 6));
  Swap(5, 4, Side::Left);
  ASSERT_TRUE(StepUntilTurnEnd());
  for (int x = 0; x < 9; ++x)
    EXPECT_FALSE(row[static_cast<size_t>(x)] && !row[static_cast<size_t>(x)]->destroing) << x;
  EXPECT_TRUE(above && !above->destroing);
  EXPECT_GE(Game().Score(), 60 + 8 * 60);
}

// Blockers beside a match take one hit from it, whatever number of its cells touch them.
TEST_F(GameMoments, BlockersBesideAMatchTakeOneHit) {
  auto level =
      Level(Rows({{2, 3, 'P'}, {3, 3, 'P'}, {4, 4, 'P'}, {2, 2, '-'}, {3, 2, '-'}, {5, 3, '-'}}));
  MapBoardData& d = level->listBoardData[0];
  d.blocks[2][2] = IBlockType::Crunky_HP3;
  d.blocks[3][2] = static_cast<IBlockType>(SpriteDrink::KindOf(5, 2));
  d.blocks[5][3] = static_cast<IBlockType>(SpriteDrink::KindOf(0, 2));
  Start(level);
  auto* cracker = dynamic_cast<Crunky*>(Board().GetBlock(2, 2));
  auto* purpleDrink = dynamic_cast<SpriteDrink*>(Board().GetBlock(3, 2));
  auto* redDrink = dynamic_cast<SpriteDrink*>(Board().GetBlock(5, 3));
  ASSERT_TRUE(cracker && purpleDrink && redDrink);
  Swap(4, 4, Side::Bottom);
  ASSERT_TRUE(StepUntilTurnEnd());
  EXPECT_EQ(cracker->level, 2);
  EXPECT_EQ(purpleDrink->Level, 1);
  EXPECT_EQ(redDrink->Level, 2);
}

}  // namespace
}  // namespace plumvale
