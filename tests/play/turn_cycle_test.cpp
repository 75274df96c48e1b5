// The turn cycle and the level loop: booster turn ends, pauses of the board mechanics, the advert
// booster button, the predicates, and winning or losing on the last move.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/analytics/app_event_manager.h"
#include "platform/runtime/time.h"
#include "support/play_fixture.h"
#include "ui/hud/c_panel_game_ui.h"

namespace plumvale {
namespace {

using test::Cell;
using test::Rows;

// A purple line of three made by swapping (3, 5) down.
const std::vector<Cell> kThree = {{1, 4, 'P'}, {2, 4, 'P'}, {3, 5, 'P'}};

class TurnCycle : public test::PlayTest {};

TEST_F(TurnCycle, BoosterTurnEndSpendsNoMoveAndStartsAFreshTurn) {
  Start(Level(Rows({})));
  Game().SetComboCount(4);
  const int events = Game().eventCount;
  Game().TurnEndAfterUsingBooster();
  EXPECT_FALSE(Game().isTurnResultEnd);
  ASSERT_TRUE(app.StepUntil([&] { return Game().isTurnResultEnd; }, 200));
  EXPECT_EQ(Game().MoveCount(), 30);
  EXPECT_EQ(Game().ComboCount(), 0);
  EXPECT_EQ(Game().eventCount, events + 1);
  EXPECT_EQ(platform::Time::TargetFrameRate(), 50);
}

TEST_F(TurnCycle, PausedTurnsSkipTheBoardMechanicsOnceEach) {
  Start(Level(Rows(kThree)));
  Game().ObsPauseTurnCount = 2;
  Swap(3, 5, Side::Bottom);
  ASSERT_TRUE(StepUntilTurnEnd());
  EXPECT_EQ(Game().ObsPauseTurnCount, 1);
  Game().TurnEndAfterUsingBooster();  // the booster turn end runs no pause count
  ASSERT_TRUE(StepUntilTurnEnd());
  EXPECT_EQ(Game().ObsPauseTurnCount, 1);
}

TEST_F(TurnCycle, AdvertBoosterButtonFollowsTheMovesSpent) {
  // One move left after the swap: the button shows.
  Start(Level(Rows(kThree), 2));
  Swap(3, 5, Side::Bottom);
  ASSERT_TRUE(StepUntilTurnEnd());
  EXPECT_EQ(Game().MoveCount(), 1);
  EXPECT_TRUE(CPanelGameUI::Instance().adBoosterButtonActive);
  // The third move spent hides it even with one move left.
  Start(Level(Rows(kThree), 2));
  CPanelGameUI::Instance().SetActiveButtonAdBooster(true);
  AppEventManager::m_TempBox.UsedMoveCount = 2;
  Swap(3, 5, Side::Bottom);
  ASSERT_TRUE(StepUntilTurnEnd());
  EXPECT_EQ(Game().MoveCount(), 1);
  EXPECT_FALSE(CPanelGameUI::Instance().adBoosterButtonActive);
}

TEST_F(TurnCycle, PredicatesReadTheCounters) {
  Start(Level(Rows({})));
  GameMain& g = Game();
  EXPECT_TRUE(g.CanIWait());
  g.animate = 1;
  g.gravity = 2;
  EXPECT_TRUE(g.CanIGravity());
  EXPECT_FALSE(g.CanIWait());
  EXPECT_FALSE(g.CanIAnimate());
  g.gravity = 0;
  EXPECT_FALSE(g.CanIGravity());
  EXPECT_TRUE(g.CanIAnimate());
  g.animate = 0;
  g.isLockDrop.Take();
  EXPECT_FALSE(g.CanIGravity());
  EXPECT_FALSE(g.CanIShuffle());
  g.isLockDrop.Give();
  g.throwingMoveEffectCount = 1;
  EXPECT_FALSE(g.CanIWait());
  EXPECT_TRUE(g.CanINextTurn());
  g.throwingMoveEffectCount = 0;
  g.SetMoveCount(-3);
  EXPECT_EQ(g.MoveCount(), 0);
}

TEST_F(TurnCycle, ANewLevelOnTheSameControllerRunsTheNoMoveCheckFromItsFirstTurn) {
  // The first level runs up many board events, each followed by the loop's no-move check.
  Start(Level(Rows(kThree)));
  for (int i = 0; i < 8; ++i) {
    Game().TurnEndAfterUsingBooster();
    ASSERT_TRUE(app.StepUntil([&] { return Game().isTurnResultEnd; }, 300));
    ASSERT_TRUE(app.StepUntil([&] { return Game().shuffleOrder == Game().eventCount; }, 300));
  }
  const int firstLevelEvents = Game().eventCount;
  // The next level counts its events from 0 again; its first turn is checked all the same.
  Start(Level(Rows(kThree)));
  Swap(3, 5, Side::Bottom);
  ASSERT_TRUE(StepUntilTurnEnd());
  ASSERT_LT(Game().eventCount, firstLevelEvents);
  EXPECT_TRUE(app.StepUntil([&] { return Game().shuffleOrder == Game().eventCount; }, 300));
}

TEST_F(TurnCycle, LastMoveWithoutTheGoalLosesAfterTheTurnSettles) {
  auto level = Level(Rows(kThree), 1);
  level->collectBlocks[0] = MapDataCollectBlock("N5", 50);  // blue: not reachable in one move
  level->scorePoint = {1000, 2000, 3000};
  Start(level);
  Swap(3, 5, Side::Bottom);
  ASSERT_TRUE(app.StepUntil([&] { return Game().MoveCount() == 0; }, 100));
  // The move is spent, but the loss waits for the turn to settle.
  EXPECT_FALSE(Game().isGameResult);
  ASSERT_TRUE(app.StepUntil([&] { return Game().isGameResult; }, 600));
  EXPECT_TRUE(Game().isTurnResultEnd);
  EXPECT_EQ(Game().failReason, GameFailResultReason::ScoreNoStar);
  EXPECT_TRUE(Game().waitContinue);
}

TEST_F(TurnCycle, GoalReachedByTheLastMoveWinsOncePiecesLand) {
  auto level = Level(Rows(kThree), 1);
  level->collectBlocks[0] = MapDataCollectBlock("N6", 3);  // the three purples
  Start(level);
  Swap(3, 5, Side::Bottom);
  ASSERT_TRUE(app.StepUntil([&] { return Game().isGameResult; }, 600));
  EXPECT_EQ(Game().failReason, GameFailResultReason::Clear);
  EXPECT_EQ(Game().MoveCount(), 0);
  EXPECT_EQ(Game().countOfEachTargetCount[5], 0);
  EXPECT_FALSE(Game().waitContinue);
}

}  // namespace
}  // namespace plumvale
