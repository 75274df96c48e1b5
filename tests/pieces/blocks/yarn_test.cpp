// Yarn: lines laid between cloth buttons, buttons that take every hit, and the break that runs
// outward from a button that lost its last level.

#include <gtest/gtest.h>

#include <vector>

#include "board/slot.h"
#include "pieces/blocks/yarn.h"
#include "support/turn_fixture.h"

namespace plumvale {
namespace {

using test::Rows;

class Yarns : public test::TurnTest {
 protected:
  std::shared_ptr<MapData> level = Level(Rows({}));
  MapBoardData& Sub() { return level->listBoardData[0]; }
  // A straight line from (x0, y0) to (x1, y1), buttons of the given levels at its ends.
  void Line(int x0, int y0, int x1, int y1, int level0, int level1) {
    const int dx = x1 > x0 ? 1 : x1 < x0 ? -1 : 0, dy = y1 > y0 ? 1 : y1 < y0 ? -1 : 0;
    for (int x = x0, y = y0;; x += dx, y += dy) {
      Sub().yarn[x][y] = true;
      if (x == x1 && y == y1) break;
    }
    Sub().clothButton[x0][y0] = level0;
    Sub().clothButton[x1][y1] = level1;
  }
  Yarn* At(int x, int y) { return BlockAt<Yarn>(x, y); }
  void Hit(int x, int y) {
    Game().EventCounter();
    ASSERT_NE(At(x, y), nullptr);
    At(x, y)->BlockCrush(-1, -1);
  }
  void ExpectGone(int x, int y) {
    EXPECT_EQ(Board().GetBlock(x, y), nullptr) << x << "," << y;
    EXPECT_TRUE(Board().GetSlot(x, y)->gravity) << x << "," << y;
  }
};

TEST_F(Yarns, TheBoardLaysPiecesAndLinksAlongEachLine) {
  Line(1, 3, 5, 3, 1, 3);
  Start(level);
  for (int x = 1; x <= 5; ++x) {
    ASSERT_NE(At(x, 3), nullptr) << x;
    EXPECT_FALSE(Board().GetSlot(x, 3)->gravity);
    EXPECT_EQ(Board().boardData->blocks[x][3], IBlockType::Yarn);
  }
  EXPECT_EQ(At(1, 3)->clothButtonLevel, 1);
  EXPECT_EQ(At(5, 3)->clothButtonLevel, 3);
  EXPECT_EQ(At(3, 3)->clothButtonLevel, 0);
  // Each piece knows its neighbours on the line and draws yarn toward them.
  EXPECT_EQ(At(3, 3)->dicYarn[Side::Right].Get(), At(4, 3));
  EXPECT_EQ(At(3, 3)->dicYarn[Side::Left].Get(), At(2, 3));
  EXPECT_EQ(At(4, 3)->dicYarn[Side::Right].Get(), At(5, 3));
  EXPECT_TRUE(At(3, 3)->dicYarnImg.contains(Side::Left));
  EXPECT_TRUE(At(3, 3)->dicYarnImg.contains(Side::Right));
  EXPECT_FALSE(At(1, 3)->dicYarnImg.contains(Side::Left));
  ExpectAtRest();
}

TEST_F(Yarns, ButtonsTakeEveryHitAndPlainYarnNone) {
  Line(1, 3, 5, 3, 2, 3);
  Start(level);
  Hit(3, 3);
  EXPECT_EQ(At(3, 3)->clothButtonLevel, 0);
  // Two hits in one event both count.
  Hit(5, 3);
  At(5, 3)->BlockCrush(-1, -1);
  EXPECT_EQ(At(5, 3)->clothButtonLevel, 1);
  EXPECT_TRUE(At(5, 3)->EnableBoosterHammer());
  EXPECT_FALSE(At(3, 3)->EnableBoosterHammer());
  app.StepSeconds(1.2f);
  for (int x = 1; x <= 5; ++x) EXPECT_NE(At(x, 3), nullptr) << x;
  ExpectAtRest();
}

TEST_F(Yarns, ABrokenButtonTakesItsLineUpToTheFarButton) {
  struct Case {
    bool farHasAnotherLine;
  };
  for (const Case c : {Case{true}, Case{false}}) {
    SCOPED_TRACE(c.farHasAnotherLine ? "far button keeps another line" : "far button's only line");
    level = Level(Rows({}));
    Line(1, 3, 5, 3, 1, 3);
    if (c.farHasAnotherLine) Line(5, 3, 5, 6, 3, 1);
    Start(level);
    Hit(1, 3);
    app.StepSeconds(4.0f);
    for (int x = 1; x <= 4; ++x) ExpectGone(x, 3);
    if (c.farHasAnotherLine) {
      ASSERT_NE(At(5, 3), nullptr);
      EXPECT_EQ(At(5, 3)->clothButtonLevel, 3);
      EXPECT_NE(At(5, 4), nullptr);
    } else {
      ExpectGone(5, 3);
    }
    ASSERT_TRUE(Settled());
    ExpectAtRest();
  }
}

TEST_F(Yarns, ABreakPassesACrossingAndTheOtherLineStillBreaksThroughIt) {
  Line(1, 3, 5, 3, 1, 1);
  Line(3, 1, 3, 5, 1, 1);
  Start(level);
  ASSERT_NE(At(3, 3), nullptr);
  Hit(1, 3);
  app.StepSeconds(4.0f);
  // The crossing piece stays for the vertical line; the rest of the horizontal one is gone.
  for (int x : {1, 2, 4, 5}) ExpectGone(x, 3);
  ASSERT_NE(At(3, 3), nullptr);
  Hit(3, 1);
  app.StepSeconds(4.0f);
  for (int y = 1; y <= 5; ++y) ExpectGone(3, y);
  ASSERT_TRUE(Settled());
  ExpectAtRest();
}

}  // namespace
}  // namespace plumvale
