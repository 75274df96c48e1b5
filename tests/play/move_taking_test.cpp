// Moments where the board must take a move, or must refuse one without touching the turn.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/slot.h"
#include "level/goal_target.h"
#include "level/i_block_type.h"
#include "pieces/chip.h"
#include "play/animation_assistant.h"
#include "support/play_fixture.h"

namespace plumvale {
namespace {

using test::Cell;
using test::Rows;

// Moving (3, 5) down lines up a row of three purples at y 4.
const std::vector<Cell> ROW_OF_THREE = {{2, 4, 'P'}, {4, 4, 'P'}, {3, 5, 'P'}};

class MoveTaking : public test::PlayTest {};

TEST_F(MoveTaking, JellyLevelAsFirstLevelOfARunTakesMoves) {
  // A fresh run: no earlier level has marked the jelly layer ready.
  Slot::isFirstJellyComplete = false;
  auto level = Level(Rows(ROW_OF_THREE));
  level->target = GoalTarget::Jelly;
  Start(level);
  // Upward offsets are positive, so -40 pulls the chip from (3, 5) down to (3, 4), the gap between
  // the purples at x 2 and x 4.
  pointer->Drag(3, 5, 0, -40);
  ASSERT_TRUE(StepUntilTurnEnd());
  EXPECT_EQ(Game().MoveCount(), 29);
}

// One way to refuse a swap: prepare edits the level record before the board is built from it,
// while afterStart sets state on the slots of the running board.
struct RefusedCase {
  const char* name;
  std::function<void(test::PlayTest&, std::shared_ptr<MapData>&)> prepare;
  std::function<void(BoardManager&)> afterStart;
};

TEST_F(MoveTaking, RefusedSwapsSpendNothingAndLeaveTheChips) {
  const std::vector<RefusedCase> cases = {
      {"target cell holds a blocker",
       [](test::PlayTest&, std::shared_ptr<MapData>& l) {
         l->listBoardData[0].blocks[3][4] = IBlockType::ChocolateJail;
       },
       [](BoardManager&) {}},
      {"moved chip's cell is control-locked", [](test::PlayTest&, std::shared_ptr<MapData>&) {},
       [](BoardManager& b) { b.GetSlot(3, 5)->IsControlLock = true; }},
      {"target cell is control-locked", [](test::PlayTest&, std::shared_ptr<MapData>&) {},
       [](BoardManager& b) { b.GetSlot(3, 4)->IsControlLock = true; }},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own level, so a jail or lock from one case cannot cause the refusal in
    // the next.
    auto level = Level(Rows(ROW_OF_THREE));
    c.prepare(*this, level);
    Start(level);
    c.afterStart(Board());
    // The pointer is compared afterwards, not the colour, so a chip replaced by another purple
    // would still be noticed.
    Chip* moved = ChipAt(3, 5);
    const int events = Game().eventCount;
    Swap(3, 5, Side::Bottom);
    ASSERT_TRUE(StepUntilTurnEnd());
    EXPECT_EQ(ChipAt(3, 5), moved);
    EXPECT_EQ(Game().MoveCount(), 30);
    EXPECT_EQ(Game().eventCount, events);
    EXPECT_EQ(Game().animate, 0);
  }
}

TEST_F(MoveTaking, SecondDragDuringARunningSwapIsIgnored) {
  Start(Level(Rows(ROW_OF_THREE)));
  Swap(3, 5, Side::Bottom);
  // Without a swap still in progress here, the second drag would be an ordinary one and the test
  // would prove nothing.
  ASSERT_TRUE(AnimationAssistant::main->Swaping());
  const int starts = AnimationAssistant::main->swapStarts;
  pointer->Drag(6, 6, 40, 0);
  EXPECT_EQ(AnimationAssistant::main->swapStarts, starts);
  ASSERT_TRUE(StepUntilTurnEnd());
  EXPECT_EQ(Game().MoveCount(), 29);
}

}  // namespace
}  // namespace plumvale

namespace plumvale {
namespace {

struct FirstScoreCase {
  const char* name;
  std::vector<Cell> cells;  // purples; the last one moves down
  int score;
};

// The last cell of each case drops one row into a gap. The T case, for instance, moves (2, 5) to
// (2, 4), which completes x 1 to 3 on row 4 and y 2 to 4 in column 2, five chips in all.
TEST_F(MoveTaking, FirstMatchOfATurnScoresItsShape) {
  const std::vector<FirstScoreCase> cases = {
      {"three", ROW_OF_THREE, 60},
      {"four", {{1, 4, 'P'}, {2, 4, 'P'}, {4, 4, 'P'}, {3, 5, 'P'}}, 120 + 3 * 20},
      {"T", {{1, 4, 'P'}, {3, 4, 'P'}, {2, 3, 'P'}, {2, 2, 'P'}, {2, 5, 'P'}}, 200 + 4 * 20},
      {"five", {{0, 4, 'P'}, {1, 4, 'P'}, {3, 4, 'P'}, {4, 4, 'P'}, {2, 5, 'P'}}, 200 + 4 * 20},
  };
  for (const FirstScoreCase& c : cases) {
    SCOPED_TRACE(c.name);
    Start(Level(Rows(c.cells)));
    const auto& [mx, my, mc] = c.cells.back();
    (void)mc;
    Swap(mx, my, Side::Bottom);
    // Stepping stops at the first score seen, before chips that fall in afterwards can form
    // further matches and add to it.
    ASSERT_TRUE(app.StepUntil([&] { return Game().Score() > 0; }, 100));
    EXPECT_EQ(Game().Score(), c.score);
    EXPECT_EQ(Game().ComboCount(), 1);
    ASSERT_TRUE(StepUntilTurnEnd());
  }
}

}  // namespace
}  // namespace plumvale

namespace plumvale {
namespace {

// Two taps on adjacent cells do the work of a drag: the purple goes from (3, 5) to (3, 4), costs
// one of the 30 moves and earns the same 60 as the line of three above.
TEST_F(MoveTaking, TapThenNeighbourTapKeepsAMatchingSwap) {
  Start(Level(Rows(ROW_OF_THREE)));
  pointer->Tap(3, 5);
  pointer->Hold(10);
  pointer->Tap(3, 4);
  ASSERT_TRUE(StepUntilTurnEnd());
  EXPECT_EQ(Game().MoveCount(), 29);
  EXPECT_EQ(Game().Score(), 60);
}

}  // namespace
}  // namespace plumvale
