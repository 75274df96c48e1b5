/*
 * Checks the game's bookkeeping on an open level: what a crush scores, which busy counters block
 * which actions, and how goal counts drop. Most cases write the game's public counters directly
 * and then ask its predicates, so each block puts a counter back to 0 before the next one starts.
 * Only the collecting test needs time to pass, because its pieces have to land.
 */
#include <gtest/gtest.h>

#include "play/score_manager.h"
#include "support/board_fixture.h"

namespace plumvale {
namespace {

class GameState : public test::BoardTest {};

TEST_F(GameState, ScoreOfACrushFollowsUnitsBonusAndCombo) {
  ASSERT_TRUE(Build(OpenLevel()));
  EXPECT_EQ(ScoreManager::Instance().GetScoreUnit(ScoreType::None), 0);
  EXPECT_EQ(ScoreManager::Instance().GetScoreUnit(ScoreType::Match3), 60);
  EXPECT_EQ(ScoreManager::Instance().GetScoreUnit(ScoreType::MixItem5x1to5x1), 800);
  EXPECT_EQ(ScoreManager::Instance().GetScoreUnit(ScoreType::CollectItem), 4000);
  struct Case {
    const char* name;
    ScoreType type;
    int extra, combo;
    bool bonus;
    int x;
    int added;
  };
  // Each extra block adds 20 to the unit: 60 + 2 x 20 = 100, then times combo 3 gives 300. In
  // bonus time the same crush stays at 100.
  const Case cases[] = {
      {"plain match", ScoreType::Match3, 0, 0, false, 1, 60},
      {"two extra blocks, combo three", ScoreType::Match3, 2, 3, false, 1, (60 + 40) * 3},
      {"combo one multiplies nothing", ScoreType::Match3, 0, 1, false, 1, 60},
      {"the finale ignores the combo", ScoreType::Match3, 2, 3, true, 1, 100},
      {"no score kind", ScoreType::None, 5, 3, false, 1, 0},
      {"outside the board", ScoreType::Match3, 0, 0, false, 12, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting from 0 makes the total equal to what this one crush added.
    Game().SetScore(0);
    Game().SetComboCount(c.combo);
    Game().isBonusTime = c.bonus;
    Board().SetScore(c.x, 1, c.type, 0, c.extra);
    EXPECT_EQ(Game().Score(), c.added);
  }
}

TEST_F(GameState, BusyPredicates) {
  ASSERT_TRUE(Build(OpenLevel()));
  ASSERT_TRUE(StepUntilSettled(20));
  GameMain& g = Game();
  EXPECT_TRUE(g.CanIWait());
  EXPECT_TRUE(g.CanIGravity());
  g.animate = 1;
  EXPECT_FALSE(g.CanIGravity());  // an animation with nothing falling holds the drops
  g.gravity = 1;
  EXPECT_TRUE(g.CanIGravity());  // once something falls, it may go on
  EXPECT_FALSE(g.CanIMatch());
  g.animate = 0;
  g.gravity = 0;
  // Each Take needs its Give, or drops and shuffles stay blocked for the checks below.
  g.isLockDrop.Take();
  EXPECT_FALSE(g.CanIGravity());
  EXPECT_FALSE(g.CanIShuffle());
  g.isLockDrop.Give();
  // This effect keeps the board from counting as at rest but does not stop matching.
  g.fillingMilkEffectCount = 1;
  EXPECT_FALSE(g.CanIWait());
  EXPECT_TRUE(g.CanIMatch());
  g.fillingMilkEffectCount = 0;
  // The reset restarts the movement ids, and each call hands out the next one.
  GameMain::ResetBoard();
  EXPECT_EQ(g.GetMovementID(), 1);
  EXPECT_EQ(g.GetMovementID(), 2);
  // A negative count is stored as 0, so adding 5 gives 5 and not 1.
  g.SetMoveCount(-4);
  EXPECT_EQ(g.MoveCount(), 0);
  g.IncreaseMoveCount(5);
  EXPECT_EQ(g.MoveCount(), 5);
}

TEST_F(GameState, CollectCountsAndPendingValues) {
  ASSERT_TRUE(Build(OpenLevel()));
  GameMain& g = Game();
  g.countOfEachTargetCount[2] = 2;
  g.countOfEachTargetCountPreValue[2] = 2;
  g.SetScore(0);
  g.DecreaseCollectCandy({0, 0, 0}, 2);
  EXPECT_EQ(g.countOfEachTargetCountPreValue[2], 1);
  // The piece flies to the goal panel first; the count drops when it lands.
  EXPECT_EQ(g.countOfEachTargetCount[2], 2);
  EXPECT_FALSE(g.IsCompletedThrowCollectItem());
  app.StepSeconds(1.5f);
  EXPECT_TRUE(g.IsCompletedThrowCollectItem());
  EXPECT_EQ(g.countOfEachTargetCount[2], 1);
  EXPECT_EQ(g.Score(), 4000);
  g.DecreaseCollectCandy({0, 0, 0}, 2);
  // One piece is still wanted before these two calls. The first takes the pending count to 0, the
  // second finds nothing left, and the score rises by 4000 once, to 8000.
  g.DecreaseCollectCandy({0, 0, 0}, 2);  // no longer wanted
  app.StepSeconds(1.5f);
  EXPECT_EQ(g.countOfEachTargetCount[2], 0);
  EXPECT_EQ(g.countOfEachTargetCountPreValue[2], 0);
  EXPECT_EQ(g.Score(), 8000);
  g.DecreaseCollectCandy({0, 0, 0}, -1);  // colourless chips collect nothing
  EXPECT_FLOAT_EQ(GameMain::CalculateThrowingTime({0, 0, 0}, {68.0f * 8, 0, 0}), 1.0f);
}

}  // namespace
}  // namespace plumvale
