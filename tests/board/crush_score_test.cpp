// The board's crush entry points and score, and the special-chip factory.
#include "level/powerup.h"
#include "level/score_type.h"
#include "support/crush_board.h"

namespace plumvale::test {
namespace {

class CrushAndScore : public CrushBoard {};

TEST_F(CrushAndScore, ScoreFollowsTheUnitTablePlusTwentyPerExtraBlock) {
  Build();
  struct Case {
    ScoreType type;
    int extra;
    int combo;
    bool finale;
    int want;
  };
  // Traced: 60 + 2 * 20 = 100, times 3 is 300; the finale drops the combo and leaves 100. Row four
  // is 120 * 2 = 240, row five 200 + 4 * 20 = 280 with combo 0 counting as 1, and None stays 0
  // despite its extras and combo.
  const Case cases[] = {
      {ScoreType::Match3, 2, 3, false, (60 + 40) * 3},
      {ScoreType::Match3, 2, 3, true, 100},
      {ScoreType::Match3, 0, 1, false, 60},
      {ScoreType::CrushItem4x1, 0, 2, false, 240},
      {ScoreType::CrushItem5x1, 4, 0, false, 280},
      {ScoreType::None, 5, 4, false, 0},
  };
  for (const Case& c : cases) {
    Gm().SetComboCount(c.combo);
    Gm().isBonusTime = c.finale;
    const int before = Gm().Score();
    Board().SetScore(2, 2, c.type, 0, c.extra);
    EXPECT_EQ(Gm().Score() - before, c.want) << static_cast<int>(c.type);
  }
  // With the finale off and no extras, the same call on the board would add 60, so an unchanged
  // score shows that column -1 was refused.
  Gm().isBonusTime = false;
  Gm().SetComboCount(0);
  const int before = Gm().Score();
  Board().SetScore(-1, 2, ScoreType::Match3, 0, 0);  // off the board
  EXPECT_EQ(Gm().Score(), before);
}

TEST_F(CrushAndScore, ACrushScoresAndDestroysTheChip) {
  Build();
  ChipRef c(ChipAt(3, 3));
  const int before = Gm().Score();
  NextEvent();
  // The call returns false although the chip is destroyed, so the result must not be read as a
  // sign of a hit.
  EXPECT_FALSE(
      Board().SlotCrush(3, 3, true, ScoreType::Match3, true, 2, c->id, Side::Null, false, -1));
  EXPECT_EQ(Gm().Score() - before, 100);
  EXPECT_TRUE(c->destroing);
  ASSERT_TRUE(Settle());
  EXPECT_FALSE(c);
  // Chip not included: only the floor and the blocker are hit.
  ChipRef d(ChipAt(5, 5));
  Board().SlotCrush(5, 5, false, ScoreType::Match3, false, 0, -1, Side::Null, false, -1);
  EXPECT_FALSE(d->destroing);
}

TEST_F(CrushAndScore, AnImmuneChipIsLeftAloneButItsBlockerIsHit) {
  Build();
  Chip* bomb = Board().GetNewBomb(4, 4, Board().GetSlotPosition(4, 4), 1, true);
  ASSERT_NE(bomb, nullptr);
  EXPECT_TRUE(bomb->IsMuteki());
  const int before = Gm().Score();
  NextEvent();
  // No time passes between the spawn and the crush, because the bomb's immunity has to hold still.
  Board().SlotCrush(4, 4, false, ScoreType::Match3, true, 0, -1, Side::Null, false, -1);
  EXPECT_FALSE(bomb->destroing);
  EXPECT_EQ(Gm().Score(), before);
  ASSERT_TRUE(Settle());
}

TEST_F(CrushAndScore, AddPowerupMakesTheNewChipBeforeRetiringTheOld) {
  Build();
  ChipRef red(ChipAt(0, 0));
  ASSERT_EQ(red->id, 0);
  // Colour -1 takes over the old chip's colour, so the new bomb gets id 0. The old chip is already
  // gone when the call returns.
  Chip* h = Board().AddPowerup(0, 0, Powerup::ColorHBomb, -1);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->chipType, ChipType::HBomb);
  EXPECT_EQ(h->id, 0);
  EXPECT_EQ(ChipAt(0, 0), h);
  EXPECT_FALSE(red);

  Chip* kept = ChipAt(1, 1);
  // CrossBomb makes no new chip here: the call returns the one that was there.
  EXPECT_EQ(Board().AddPowerup(1, 1, Powerup::CrossBomb, -1), kept);
  EXPECT_EQ(ChipAt(1, 1), kept);

  // A colour no factory takes: the cell keeps its live chip.
  ChipRef stays(ChipAt(2, 2));
  // Making the new chip first is what allows this: when the factory fails, the old chip has not
  // been touched yet.
  EXPECT_EQ(Board().AddPowerup(2, 2, Powerup::ColorVBomb, 7), nullptr);
  ASSERT_TRUE(stays);
  EXPECT_EQ(ChipAt(2, 2), stays.Get());
  EXPECT_FALSE(stays->destroing);

  // On an empty cell the colour comes from the sub-board's draw.
  ChipAt(3, 8)->HideChip(false);
  Chip* v = Board().AddPowerup(3, 8, Powerup::ColorVBomb, -1);
  ASSERT_NE(v, nullptr);
  EXPECT_GE(v->id, 0);
  EXPECT_LE(v->id, 3);
  ASSERT_TRUE(Settle());
}

TEST_F(CrushAndScore, DelayedCrushWaitsItsTime) {
  Build();
  ChipRef c(ChipAt(6, 6));
  Board().DelaySlotCrush(0.3f, 6, 6, false, ScoreType::Match3, true, 0, -1, Side::Null, false, -1);
  app.StepSeconds(0.2f);
  EXPECT_FALSE(c->destroing);
  app.StepSeconds(0.15f);
  // The ref is tested first, since a chip that has already gone back to the pool leaves nothing to
  // read.
  EXPECT_TRUE(!c || c->destroing);
  ASSERT_TRUE(Settle());
}

}  // namespace
}  // namespace plumvale::test

namespace plumvale::test {
namespace {

TEST(FruitBoxDragLine, TurnsToTheStepBetweenTwoCells) {
  using V = platform::Vec3;
  EXPECT_EQ(BoardManager::FruitBoxDragLineAngle(V{0, 0}, V{68, 0}), 90.0f);
  EXPECT_EQ(BoardManager::FruitBoxDragLineAngle(V{0, 0}, V{-68, 0}), 90.0f);
  EXPECT_EQ(BoardManager::FruitBoxDragLineAngle(V{0, 0}, V{0, 68}), 0.0f);
  // 0 is an upright line and 90 a level one. Opposite steps share an angle, since the line has no
  // direction.
  EXPECT_EQ(BoardManager::FruitBoxDragLineAngle(V{0, 0}, V{68, 68}), -45.0f);
  EXPECT_EQ(BoardManager::FruitBoxDragLineAngle(V{0, 0}, V{-68, -68}), -45.0f);
  EXPECT_EQ(BoardManager::FruitBoxDragLineAngle(V{0, 0}, V{-68, 68}), 45.0f);
  EXPECT_EQ(BoardManager::FruitBoxDragLineAngle(V{5, 5}, V{5, 5}), 0.0f);
}

}  // namespace
}  // namespace plumvale::test
