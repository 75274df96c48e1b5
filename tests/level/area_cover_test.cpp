// Which crushed cells trigger a moving or rotating area.

#include <gtest/gtest.h>

#include <set>

#include "level/map_data_moving_slot.h"
#include "level/map_data_rotation_slot.h"

namespace plumvale {
namespace {

// Probes areas cell by cell and compares the result with plain rectangles, then follows the
// trigger flag through a turn, a move and a reset. Covered asks about x and y from -2 to 11, a
// window wider than the 9 by 9 board, so cells wrongly covered just past the edges show up too.
template <typename Area>
std::set<std::pair<int, int>> Covered(const Area& area) {
  std::set<std::pair<int, int>> cells;
  for (int x = -2; x < 12; ++x) {
    for (int y = -2; y < 12; ++y) {
      if (area.Covers(x, y)) cells.insert({x, y});
    }
  }
  return cells;
}

// Both ends are inclusive: Rect(3, 4, 3, 4) holds four cells.
std::set<std::pair<int, int>> Rect(int x0, int x1, int y0, int y1) {
  std::set<std::pair<int, int>> cells;
  for (int x = x0; x <= x1; ++x) {
    for (int y = y0; y <= y1; ++y) cells.insert({x, y});
  }
  return cells;
}

TEST(AreaCover, Rotation) {
  // An even size has no middle cell and reaches one further to the low side: around 4, size 2
  // covers 3..4 and size 4 covers 2..5, while size 3 covers 3..5 evenly.
  EXPECT_EQ(Covered(MapDataRotationSlot(true, 4, 4, 2, true)), Rect(3, 4, 3, 4));
  EXPECT_EQ(Covered(MapDataRotationSlot(false, 4, 4, 3, true)), Rect(3, 5, 3, 5));
  EXPECT_EQ(Covered(MapDataRotationSlot(true, 4, 4, 4, true)), Rect(2, 5, 2, 5));
  EXPECT_EQ(Covered(MapDataRotationSlot(false, 1, 1, 1, false)), Rect(1, 1, 1, 1));
}

TEST(AreaCover, MovingFollowsItsPosition) {
  MapDataMovingSlot area(2, 6, 5, 6, 2, 3);
  // The position is the corner with the lowest x and highest y: from (2, 6), a width of 2 gives x
  // 2..3 and a height of 3 gives y 4..6.
  EXPECT_EQ(Covered(area), Rect(2, 3, 4, 6));
  area.MoveEndGamePlay();
  EXPECT_TRUE(area.isMoveReverse);
  EXPECT_EQ(Covered(area), Rect(5, 6, 4, 6));
  area.MoveEndGamePlay();
  EXPECT_EQ(Covered(area), Rect(2, 3, 4, 6));
}

TEST(AreaCover, TriggerLivesForOneTurn) {
  MapDataMovingSlot area(2, 6, 5, 6, 2, 3);
  int released = 0;
  area.listEffects.push_back({[&] { ++released; }});
  // An entry without a callback has to be tolerated by the calls below; the count of 1 at the end
  // comes from the first entry.
  area.listEffects.push_back({});
  area.CheckTriggerCrushSlot(0, 0);
  EXPECT_FALSE(area.IsTriggerOnGamePlay());
  area.CheckTriggerCrushSlot(3, 4);
  EXPECT_TRUE(area.IsTriggerOnGamePlay());
  area.TurnStartGamePlay();
  EXPECT_FALSE(area.IsTriggerOnGamePlay());
  area.MoveEndGamePlay();
  // (6, 6) lies inside only after the move, when x runs over 5..6, so the reset below has both a
  // trigger and a reversed position to undo.
  area.CheckTriggerCrushSlot(6, 6);
  area.InitForGamePlay();
  EXPECT_FALSE(area.IsTriggerOnGamePlay());
  EXPECT_FALSE(area.isMoveReverse);
  EXPECT_TRUE(area.listEffects.empty());
  EXPECT_EQ(released, 1);

  MapDataRotationSlot turn(false, 4, 4, 3, true);
  turn.CheckTriggerCrushSlot(5, 5);
  EXPECT_TRUE(turn.IsTriggerOnGamePlay());
  turn.InitForGamePlay();
  EXPECT_FALSE(turn.IsTriggerOnGamePlay());
}

TEST(AreaCover, HugeSizesDoNotOverflow) {
  // 2 plus the largest int does not fit an int, so an edge computed that way would wrap and lose
  // (8, 0).
  MapDataMovingSlot area(2, 6, 5, 6, std::numeric_limits<int>::max(),
                         std::numeric_limits<int>::max());
  EXPECT_TRUE(area.Covers(8, 0));
  MapDataRotationSlot turn(false, std::numeric_limits<int>::max(), 0,
                           std::numeric_limits<int>::max(), true);
  EXPECT_FALSE(turn.Covers(0, 0));
}

}  // namespace
}  // namespace plumvale
