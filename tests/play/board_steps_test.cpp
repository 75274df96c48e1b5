// The per-turn board mechanics: rails turn their loops, moving areas slide between their two
// places with their generators, rotating areas turn a quarter, and the board locks they hold are
// counted so overlapping holders never unlock each other.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/slot.h"
#include "board/wall.h"
#include "effects/animation_decorations.h"
#include "level/map_data_moving_slot.h"
#include "level/map_data_rotation_slot.h"
#include "pieces/block_interface.h"
#include "pieces/chip.h"
#include "support/play_fixture.h"

namespace plumvale {
namespace {

using test::Cell;
using test::Rows;
using FromTo = GameMain::FromToCoordinate;
using Remap = GameMain::RotationRemap;

class BoardSteps : public test::PlayTest {
 protected:
  // Every step gives back what it took.
  void ExpectAtRest() {
    EXPECT_TRUE(Game().CanIWait()) << Game().BusyReport();
    EXPECT_EQ(Game().isLockDrop.Count(), 0);
    EXPECT_EQ(Game().isPlaying.Holds(), 0);
    EXPECT_TRUE(Game().isPlaying);
  }
  // The board data and the cells agree at (x, y).
  void ExpectCell(int x, int y) {
    Slot* s = Board().GetSlot(x, y);
    ASSERT_NE(s, nullptr) << x << "," << y;
    EXPECT_EQ(s->x, x);
    EXPECT_EQ(s->y, y);
    EXPECT_EQ(s->GetTransform().Position().x, Board().GetSlotPosition(x, y).x);
    EXPECT_EQ(s->GetTransform().Position().y, Board().GetSlotPosition(x, y).y);
  }
};

TEST(BoardStepTables, MovingPathLeadsWithTheEdgeThatMoves) {
  // Three wide, two high at (2, 5), moving right by one: the rightmost column first, each
  // column from its top row.
  MapDataMovingSlot right(2, 5, 3, 5, 3, 2);
  EXPECT_EQ(
      GameMain::GetMovingPathEachSlot(right),
      (std::vector<FromTo>{
          {4, 5, 5, 5}, {4, 4, 5, 4}, {3, 5, 4, 5}, {3, 4, 4, 4}, {2, 5, 3, 5}, {2, 4, 3, 4}}));
  // Back again, and one going down: left column first, rows from the bottom.
  right.isMoveReverse = true;
  EXPECT_EQ(GameMain::GetMovingPathEachSlot(right).front(), (FromTo{3, 5, 2, 5}));
  MapDataMovingSlot down(0, 8, 0, 6, 1, 2);
  EXPECT_EQ(GameMain::GetMovingPathEachSlot(down),
            (std::vector<FromTo>{{0, 7, 0, 5}, {0, 8, 0, 6}}));
}

TEST(BoardStepTables, QuarterTurnRemap) {
  struct Case {
    bool clockwise;
    int size;
    Remap from, to;
  };
  const Case cases[] = {
      {true, 3, {0, 0}, {0, 2}},  {true, 3, {0, 2}, {2, 2}},  {true, 3, {1, 1}, {1, 1}},
      {true, 3, {2, 0}, {0, 0}},  {false, 3, {0, 0}, {2, 0}}, {false, 3, {0, 2}, {0, 0}},
      {false, 3, {1, 1}, {1, 1}}, {true, 2, {0, 0}, {0, 1}},  {false, 2, {0, 0}, {1, 0}},
  };
  for (const Case& c : cases) {
    MapDataRotationSlot area(c.size % 2 == 0, 4, 4, c.size, c.clockwise);
    EXPECT_EQ(GameMain::RotationCell(area, c.from.u, c.from.v), c.to)
        << (c.clockwise ? "clockwise " : "counter-clockwise ") << c.size << " from " << c.from.u
        << "," << c.from.v;
  }
}

TEST_F(BoardSteps, CountedLocksHoldUntilTheLastHolderGivesBack) {
  Start(Level(Rows({})));
  GameMain& g = Game();
  g.isLockDrop.Take();
  g.isLockDrop.Take();
  g.isLockDrop.Give();
  EXPECT_TRUE(g.isLockDrop);
  EXPECT_FALSE(g.CanIGravity());
  g.isLockDrop.Give();
  g.isLockDrop.Give();  // one too many changes nothing
  EXPECT_FALSE(g.isLockDrop);
  g.isPlaying.Pause();
  g.isPlaying.Pause();
  g.isPlaying.Resume();
  EXPECT_FALSE(g.isPlaying);
  g.isPlaying.Resume();
  EXPECT_TRUE(g.isPlaying);
  // The result ends play whatever a step still holds.
  g.isPlaying.Pause();
  g.isPlaying = false;
  g.isPlaying.Resume();
  EXPECT_FALSE(g.isPlaying);
  g.isPlaying = true;
  ExpectAtRest();
}

TEST_F(BoardSteps, MovingAreaSlidesAtTheStartAndBackWhenTriggered) {
  std::vector<std::string> rows = Rows({{1, 4, 'P'}, {2, 4, 'P'}, {3, 5, 'P'}});
  rows[0][3] = '#';
  // A three-wide top strip at (0, 8) that slides one cell right into the hole at (3, 8).
  auto level = Level(rows);
  level->listBoardData[0].listMovingSlot.emplace_back(0, 8, 1, 8, 3, 1);
  level->listBoardData[0].AddGeneratorDropList(BoardPosition(0, 8));
  Start(level);
  // The level start moves every area once: the strip stands at its target with its generator.
  const MapDataMovingSlot& area = Board().boardData->listMovingSlot[0];
  EXPECT_TRUE(area.isMoveReverse);
  EXPECT_EQ(Board().GetSlot(0, 8), nullptr);
  EXPECT_FALSE(Board().boardData->slots[0][8]);
  EXPECT_EQ(Board().boardData->chips[0][8], -1);
  for (int x = 1; x <= 3; ++x) ExpectCell(x, 8);
  EXPECT_TRUE(Board().dicGeneratorDrop.contains(BoardPosition(1, 8)));
  EXPECT_FALSE(Board().dicGeneratorDrop.contains(BoardPosition(0, 8)));
  EXPECT_NE(Board().GetSlot(1, 7)->nearSlot[static_cast<size_t>(Side::Top)].Get(), nullptr);
  ExpectAtRest();

  // A match outside the strip leaves it where it is.
  Swap(3, 5, Side::Bottom);
  ASSERT_TRUE(StepUntilTurnEnd());
  EXPECT_TRUE(area.isMoveReverse);
  ExpectCell(3, 8);

  // A crush inside it sends it back.
  Game().TurnStart();
  Board().SlotCrush(2, 8);
  Game().TurnEndAfterUsingBooster();
  ASSERT_TRUE(StepUntilTurnEnd());
  EXPECT_FALSE(area.isMoveReverse);
  for (int x = 0; x <= 2; ++x) ExpectCell(x, 8);
  EXPECT_EQ(Board().GetSlot(3, 8), nullptr);
  EXPECT_TRUE(Board().dicGeneratorDrop.contains(BoardPosition(0, 8)));
  ExpectAtRest();
}

TEST_F(BoardSteps, RotatingAreaTurnsItsCellsWithTheirData) {
  struct Case {
    bool grid;
    int size;
    bool clockwise;
    int fromX, fromY, toX, toY;  // where the marked cell goes
  };
  const Case cases[] = {
      {false, 3, true, 3, 3, 3, 5},   // bottom-left to top-left
      {false, 3, true, 3, 5, 5, 5},   // top-left to top-right
      {false, 3, false, 3, 3, 5, 3},  // bottom-left to bottom-right
      {true, 2, true, 3, 3, 3, 4},    // about the corner of the four cells
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.size << (c.clockwise ? "C" : "R") << " " << c.fromX << "," << c.fromY);
    auto level = Level(Rows({}));
    MapBoardData& b = level->listBoardData[0];
    b.listRotationSlot.emplace_back(c.grid, 4, 4, c.size, c.clockwise);
    b.blocks[c.fromX][c.fromY] = IBlockType::Crunky_HP1;
    b.tunnel[c.fromX][c.fromY] = 7;
    b.safeObsSlot[c.fromX][c.fromY] = true;
    Start(level);
    MapBoardData& d = *Board().boardData;
    EXPECT_EQ(d.blocks[c.toX][c.toY], IBlockType::Crunky_HP1);
    EXPECT_EQ(d.tunnel[c.toX][c.toY], 7);
    EXPECT_TRUE(d.safeObsSlot[c.toX][c.toY]);
    ASSERT_NE(Board().GetBlock(c.toX, c.toY), nullptr);
    EXPECT_EQ(Board().GetBlock(c.toX, c.toY)->GetSlot(), Board().GetSlot(c.toX, c.toY));
    if (!(c.fromX == c.toX && c.fromY == c.toY)) {
      EXPECT_NE(d.blocks[c.fromX][c.fromY], IBlockType::Crunky_HP1);
    }
    for (int x = 2; x <= 6; ++x)
      for (int y = 2; y <= 6; ++y) ExpectCell(x, y);
    // Every chip is where the data says and stands upright.
    for (int x = 3; x <= 5; ++x) {
      for (int y = 3; y <= 5; ++y) {
        if (Board().GetBlock(x, y) != nullptr) continue;  // the cracker holds no chip
        Chip* chip = ChipAt(x, y);
        ASSERT_NE(chip, nullptr) << x << "," << y;
        EXPECT_EQ(d.chips[x][y], chip->id);
        EXPECT_EQ(chip->GetTransform().Rotation(), 0.0f);
      }
    }
    ExpectAtRest();
  }
}

// Walls inside a turning area turn with its cells; a wall on its edge stays between the same two
// places, drawn where it cuts.
TEST_F(BoardSteps, RotatingAreaTurnsInnerWallsAndKeepsEdgeWalls) {
  auto level = Level(Rows({}));
  MapBoardData& b = level->listBoardData[0];
  b.listRotationSlot.emplace_back(false, 4, 4, 3, true);  // columns and rows 3 to 5
  b.wallsV[3][3] = true;                                  // between (3, 3) and (4, 3), both inside
  b.wallsV[5][4] = true;  // between (5, 4) inside and (6, 4) outside
  Start(level);
  struct Expected {
    bool h;
    int x, y;
  };
  // Clockwise, (3, 3) goes to (3, 5) and (4, 3) to (3, 4): the inner wall lies across (3, 4).
  const Expected walls[] = {{true, 3, 4}, {false, 5, 4}};
  for (const Expected& e : walls) {
    SCOPED_TRACE(testing::Message() << (e.h ? "H " : "V ") << e.x << "," << e.y);
    const Wall* found = nullptr;
    for (const auto& ref : Board().listWall) {
      const Wall* w = ref.Get();
      if (w != nullptr && w->h == e.h && w->x == e.x && w->y == e.y) found = w;
    }
    ASSERT_NE(found, nullptr);
    const platform::Vec3 low = Board().GetSlotPosition(e.x, e.y);
    const platform::Vec3 high = Board().GetSlotPosition(e.h ? e.x : e.x + 1, e.h ? e.y + 1 : e.y);
    EXPECT_NEAR(found->GetTransform().Position().x, (low.x + high.x) / 2, 0.01f);
    EXPECT_NEAR(found->GetTransform().Position().y, (low.y + high.y) / 2, 0.01f);
    EXPECT_EQ((*Board().GetSlot(e.x, e.y))[e.h ? Side::Top : Side::Right], nullptr);
  }
  EXPECT_EQ(Board().listWall.size(), 2u);
  // The level data's wall grids, which the move search reads, say the same.
  const MapBoardData& d = *Board().boardData;
  EXPECT_TRUE(d.wallsH[3][4]);
  EXPECT_FALSE(d.wallsV[3][3]);
  EXPECT_TRUE(d.wallsV[5][4]);
  ExpectAtRest();
}

TEST_F(BoardSteps, RailLoopTurnsOneCellPerTurn) {
  auto level = Level(Rows({{1, 4, 'P'}, {2, 4, 'P'}, {3, 5, 'P'}}));
  MapBoardData& b = level->listBoardData[0];
  // A square at (5..6, 1..2), clockwise as seen: up, right, down, left.
  b.SetRailNextPosition(5, 1, 5, 2);
  b.SetRailNextPosition(5, 2, 6, 2);
  b.SetRailNextPosition(6, 2, 6, 1);
  b.SetRailNextPosition(6, 1, 5, 1);
  // A jump across the board and back.
  b.SetRailNextPosition(0, 0, 8, 0);
  b.SetRailNextPosition(8, 0, 0, 0);
  Start(level);
  ASSERT_EQ(Board().listRailStartSlot.size(), 2u);
  int railCells = 0;
  for (int x = 0; x < 9; ++x)
    for (int y = 0; y < 9; ++y) railCells += Board().GetSlot(x, y)->isRailRoad ? 1 : 0;
  EXPECT_EQ(railCells, 6);
  // Rails do not move on the first board step.
  Chip* corner = ChipAt(5, 1);
  Chip* left = ChipAt(0, 0);
  Chip* right = ChipAt(8, 0);
  ASSERT_TRUE(corner && left && right);
  Swap(3, 5, Side::Bottom);
  ASSERT_TRUE(StepUntilTurnEnd());
  EXPECT_EQ(ChipAt(5, 2), corner);
  EXPECT_EQ(ChipAt(8, 0), left);
  EXPECT_EQ(ChipAt(0, 0), right);
  for (auto [x, y] : {std::pair{5, 2}, {8, 0}, {0, 0}}) {
    Chip* chip = ChipAt(x, y);
    EXPECT_EQ(chip->GetTransform().Position().x, Board().GetSlotPosition(x, y).x);
    EXPECT_EQ(chip->GetTransform().Position().y, Board().GetSlotPosition(x, y).y);
    EXPECT_EQ(Board().boardData->chips[x][y], chip->id);
  }
  ExpectAtRest();
}

TEST_F(BoardSteps, EachRailJumpShowsAPortalPairInTheNextColour) {
  auto level = Level(Rows({{1, 4, 'P'}, {2, 4, 'P'}, {3, 5, 'P'}}));
  MapBoardData& b = level->listBoardData[0];
  // A square of neighbours (no jump), then a jump across the board and one back.
  b.SetRailNextPosition(5, 1, 5, 2);
  b.SetRailNextPosition(5, 2, 6, 2);
  b.SetRailNextPosition(6, 2, 6, 1);
  b.SetRailNextPosition(6, 1, 5, 1);
  b.SetRailNextPosition(0, 0, 8, 0);
  b.SetRailNextPosition(8, 0, 0, 0);
  Start(level);
  auto portals = [&](int x, int y) {
    std::vector<std::string> names;
    for (auto* p :
         Board().GetSlot(x, y)->GetGameObject()->GetComponentsInChildren<AnimationRailPortal>())
      names.push_back(p->GetGameObject()->GetName());
    std::sort(names.begin(), names.end());
    return names;
  };
  for (auto [x, y] : {std::pair{5, 1}, {5, 2}, {6, 2}, {6, 1}}) EXPECT_TRUE(portals(x, y).empty());
  // Each end holds the portal where one jump leaves and the one where the other arrives.
  const std::vector<std::string> left = portals(0, 0);
  ASSERT_EQ(left.size(), 2u);
  EXPECT_EQ(portals(8, 0), left);
  const std::string letters = "ROYGBP";
  const size_t a = letters.find(left[0].back());
  const size_t c = letters.find(left[1].back());
  ASSERT_NE(a, std::string::npos);
  ASSERT_NE(c, std::string::npos);
  for (const std::string& name : left) EXPECT_EQ(name.rfind("EffPotal", 0), 0u) << name;
  // Two consecutive jumps: two neighbouring colours of the cycle.
  EXPECT_TRUE((a + 1) % 6 == c || (c + 1) % 6 == a) << left[0] << " " << left[1];
  // The portals turn with the rail's shape and go with their cell.
  for (auto* p :
       Board().GetSlot(0, 0)->GetGameObject()->GetComponentsInChildren<AnimationRailPortal>())
    EXPECT_EQ(p->GetTransform().Parent(), &Board().GetSlot(0, 0)->GetTransform());
}

}  // namespace
}  // namespace plumvale
