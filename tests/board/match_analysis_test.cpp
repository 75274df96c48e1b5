/*
 * Checks what the match analysis reports for a single cell about the runs of equal colour through
 * it. Each test draws its board as nine text rows, builds it and steps until it settles, and only
 * then asks for the analysis. The later tests first alter one slot or chip directly and run no
 * further frames, so the result reflects that change alone.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "board/slot.h"
#include "board/slot_for_chip.h"
#include "pieces/chip.h"
#include "support/board_fixture.h"

namespace plumvale {
namespace {

// Rows top first; '.' is a checkerboard of blue and purple that never lines up, R O Y G the
// first four colours.
std::shared_ptr<MapData> LevelFromRows(const std::vector<std::string>& rows) {
  auto level = test::BoardTest::OpenLevel();
  MapBoardData& d = level->listBoardData[0];
  for (int row = 0; row < 9; ++row) {
    // The first string is the top row: row 0 lands at y = 8 and row 8 at y = 0. Nine strings of at
    // least nine characters are needed, as neither index is checked.
    const int y = 8 - row;
    for (int x = 0; x < 9; ++x) {
      const char c = rows[static_cast<size_t>(row)][static_cast<size_t>(x)];
      // Straight neighbours differ in the parity of x + y, so the filler alternates between 4 and
      // 5. A character not matched below keeps its filler colour.
      int colour = (x + y) % 2 == 0 ? 4 : 5;
      if (c == 'R') colour = 0;
      if (c == 'O') colour = 1;
      if (c == 'Y') colour = 2;
      if (c == 'G') colour = 3;
      // Level data counts colours from 1: 'R' is stored as 1, filler as 5 or 6.
      d.chips[x][y] = colour + 1;
    }
  }
  return level;
}

// The arms leave out the anchor; posH points to larger x and posV to larger y, so ".OOOO...." seen
// from x = 2 has posH 2 and negH 1. The count is the anchor plus the arms of each direction whose
// flag is set: the cross gives 1 + 2 + 2 + 2 + 2 = 9.
struct Expect {
  bool h, v;
  int count, posH, negH, posV, negV, potential, i51, i41, i33;
};

struct Case {
  const char* name;
  std::vector<std::string> rows;
  int x, y;
  std::optional<Expect> expect;
};

class MatchAnalysis : public test::BoardTest {
 protected:
  std::optional<GameMainSolution> Analyse(int x, int y) {
    return Board().GetSlot(x, y)->slotForChip->MatchAnaliz(false);
  }
};

const std::vector<std::string> BLANK(9, ".........");

TEST_F(MatchAnalysis, ShapesTable) {
  const std::vector<Case> cases = {
      {"three, anchor at the left end",
       {".........", ".........", ".........", ".........", ".........", ".........", ".........",
        ".........", "RRR......"},
       0,
       0,
       Expect{true, false, 3, 2, 0, 0, 0, 3, 0, 0, 0}},
      {"four",
       {".........", ".........", ".........", ".........", ".........", ".........", ".........",
        ".........", ".OOOO...."},
       2,
       0,
       Expect{true, false, 4, 2, 1, 0, 0, 4, 0, 1, 0}},
      {"five, anchor in the middle",
       {".........", ".........", ".........", ".........", "..YYYYY..", ".........", ".........",
        ".........", "........."},
       4,
       4,
       Expect{true, false, 5, 2, 2, 0, 0, 5, 1, 0, 0}},
      {"L with the anchor at the corner",
       {".........", ".........", ".........", ".........", ".........", ".........", "G........",
        "G........", "GGG......"},
       0,
       0,
       Expect{true, true, 5, 2, 0, 2, 0, 5, 0, 0, 1}},
      {"T with the anchor where the bar meets the stem",
       {".........", ".........", ".........", ".........", ".........", "...R.....", "...R.....",
        "..RRR....", "........."},
       3,
       1,
       Expect{true, true, 5, 1, 1, 2, 0, 5, 0, 0, 1}},
      {"cross of five by five",
       {".........", "....O....", "....O....", "..OOOOO..", "....O....", "....O....", ".........",
        ".........", "........."},
       4,
       5,
       Expect{true, true, 9, 2, 2, 2, 2, 9, 2, 0, 1}},
      {"two to the left and one up: the upward chip is stored, not counted",
       {".........", ".........", ".........", ".........", ".........", ".........", ".........",
        "..Y......", "YYY......"},
       2,
       0,
       Expect{true, false, 3, 0, 2, 1, 0, 3, 0, 0, 0}},
      {"a pair is no match",
       {".........", ".........", ".........", ".........", ".........", ".........", ".........",
        ".........", "GG......."},
       0,
       0,
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Build(LevelFromRows(c.rows)));
    ASSERT_TRUE(StepUntilSettled(20));
    const std::optional<GameMainSolution> s = Analyse(c.x, c.y);
    // Compared before anything is read, because both optionals are dereferenced below; the pair
    // case ends at the continue.
    ASSERT_EQ(s.has_value(), c.expect.has_value());
    if (!s) continue;
    const Expect& e = *c.expect;
    EXPECT_EQ(s->x, c.x);
    EXPECT_EQ(s->y, c.y);
    EXPECT_EQ(s->h, e.h);
    EXPECT_EQ(s->v, e.v);
    EXPECT_EQ(s->count, e.count);
    EXPECT_EQ(s->posH, e.posH);
    EXPECT_EQ(s->negH, e.negH);
    EXPECT_EQ(s->posV, e.posV);
    EXPECT_EQ(s->negV, e.negV);
    EXPECT_EQ(s->potential, e.potential);
    EXPECT_EQ(s->itemBlock51Count, e.i51);
    EXPECT_EQ(s->itemBlock41Count, e.i41);
    EXPECT_EQ(s->itemBlock33Count, e.i33);
    EXPECT_EQ(s->boxCombinationCount, 0);
    EXPECT_EQ(s->color, Board().GetSlot(c.x, c.y)->GetChip()->id);
  }
}

TEST_F(MatchAnalysis, UncrushableCellEndsTheRun) {
  ASSERT_TRUE(Build(LevelFromRows({".........", ".........", ".........", ".........", ".........",
                                   ".........", ".........", ".........", "RRRR....."})));
  ASSERT_TRUE(StepUntilSettled(20));
  // Blocking x = 2 splits the four reds: (0, 0) reaches only (1, 0), and (3, 0) is left with no
  // red neighbour at all.
  Board().GetSlot(2, 0)->canBeCrush = false;
  EXPECT_FALSE(Analyse(0, 0).has_value());  // (1, 0) alone is a pair
  const auto s = Analyse(3, 0);
  EXPECT_FALSE(s.has_value());
}

TEST_F(MatchAnalysis, ImmuneChipInTheMiddle) {
  ASSERT_TRUE(Build(LevelFromRows({".........", ".........", ".........", ".........", ".........",
                                   ".........", ".........", ".........", "OOO......"})));
  ASSERT_TRUE(StepUntilSettled(20));
  // Immunity counts only for the cell being asked about. The middle chip gives no match as the
  // anchor, yet the analysis from its left neighbour still runs through it and counts all three.
  Board().GetSlot(1, 0)->GetChip()->SetMutekiTime(5.0f);
  EXPECT_FALSE(Analyse(1, 0).has_value());
  const auto left = Analyse(0, 0);
  ASSERT_TRUE(left.has_value());
  EXPECT_EQ(left->count, 3);
}

TEST_F(MatchAnalysis, EmptyOrUnmatchableCellGivesNothing) {
  ASSERT_TRUE(Build(LevelFromRows({"YYY......", ".........", ".........", ".........", ".........",
                                   ".........", ".........", ".........", "........."})));
  ASSERT_TRUE(StepUntilSettled(20));
  Board().GetSlot(0, 8)->GetChip()->HideChip(false);
  EXPECT_FALSE(Analyse(0, 8).has_value());
  // Both remaining cells must now fail: (1, 8) because its own chip cannot move, and (2, 8)
  // because with (0, 8) emptied it could reach two chips at best.
  Board().GetSlot(1, 8)->GetChip()->canMove = false;
  EXPECT_FALSE(Analyse(1, 8).has_value());
  EXPECT_FALSE(Analyse(2, 8).has_value());
}

TEST_F(MatchAnalysis, ComputerPlayerCountersCountTheCrossingCellTwice) {
  ASSERT_TRUE(Build(LevelFromRows({".........", ".........", ".........", ".........", ".........",
                                   ".........", "G........", "G........", "GGG......"})));
  ASSERT_TRUE(StepUntilSettled(20));
  const auto s = Board().GetSlot(0, 0)->slotForChip->MatchAnaliz(true);
  ASSERT_TRUE(s.has_value());
  // Each line of the L adds its own three cells, so the corner goes in twice: 3 + 3 = 6, where
  // count is 5 for the same shape in ShapesTable.
  EXPECT_EQ(s->aiBackStoneNullCount, 6);
  EXPECT_EQ(s->aiBackStoneCount, 0);
}

}  // namespace
}  // namespace plumvale
