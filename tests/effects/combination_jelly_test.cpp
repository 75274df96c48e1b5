// A combination on a jelly level paints from the cell dragged onto: jelly under either of the two
// swapped specials is laid on both cells before the effect begins, so it spreads either way.
#include <gtest/gtest.h>

#include "board/slot.h"
#include "effects/effects_fixture.h"
#include "level/collect_block_type.h"
#include "level/goal_target.h"

namespace plumvale {
namespace {

using test::EffectsTest;

constexpr int BLUE = 4;
constexpr int PURPLE = 5;

TEST_F(EffectsTest, TwoLineBombsSwappedOnAJellyLevelPaintTheirCrossWhereverTheJellyWas) {
  struct Case {
    const char* name;
    bool jellyUnderDragged;
    bool jellyUnderTarget;
  };
  const Case cases[] = {
      {"dragged off a jelly cell", true, false},
      {"dragged onto a jelly cell", false, true},
      {"no jelly under either", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A horizontal line bomb at (5, 4) dragged onto a vertical one at (4, 4): the effect sweeps
    // row 4 and column 4 from (4, 4).
    auto level =
        SpecialLevel({{5, 4, Powerup::ColorHBomb, BLUE}, {4, 4, Powerup::ColorVBomb, PURPLE}}, {});
    level->target = GoalTarget::Jelly;
    level->collectBlocks[0] = {"J", 40};
    MapBoardData& b = level->listBoardData[0];
    b.jellyTile[5][4] = c.jellyUnderDragged;
    b.jellyTile[4][4] = c.jellyUnderTarget;
    Start(level);
    ASSERT_TRUE(app.StepUntil([] { return Slot::isFirstJellyComplete; }, 300));
    ASSERT_TRUE(StepUntilTurnEnd());
    const int before = Game().countOfEachTargetCount[static_cast<size_t>(CollectBlockType::Jelly)];

    pointer->Drag(5, 4, -40.0f, 0.0f);
    ASSERT_TRUE(StepUntilTurnEnd(3000)) << Game().BusyReport();

    const bool spreads = c.jellyUnderDragged || c.jellyUnderTarget;
    int painted = 0;
    for (int i = 0; i < 9; ++i) {
      for (auto [x, y] : {std::pair{i, 4}, std::pair{4, i}}) {
        const bool starting =
            (x == 5 && y == 4 && c.jellyUnderDragged) || (x == 4 && y == 4 && c.jellyUnderTarget);
        EXPECT_EQ(Board().GetSlot(x, y)->IsPaintedJelly, spreads || starting) << x << "," << y;
      }
    }
    for (int x = 0; x < 9; ++x)
      for (int y = 0; y < 9; ++y) painted += Board().GetSlot(x, y)->IsPaintedJelly ? 1 : 0;
    // The cross is 17 cells (the refill's matches may spread it further); the goal counts the
    // cells painted in play, not the starting one.
    const int counted =
        before - Game().countOfEachTargetCount[static_cast<size_t>(CollectBlockType::Jelly)];
    if (spreads) {
      EXPECT_GE(painted, 17);
      EXPECT_EQ(counted, painted - 1);
    } else {
      EXPECT_EQ(painted, 0);
      EXPECT_EQ(counted, 0);
    }
    EXPECT_EQ(Game().MoveCount(), 29);
  }
}

}  // namespace
}  // namespace plumvale
