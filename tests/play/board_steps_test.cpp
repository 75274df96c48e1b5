// The per-turn board mechanics: rails turn their loops, moving areas slide between their two
// places with their generators, rotating areas turn a quarter, and the board locks they hold are
// counted so overlapping holders never unlock each other.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include <vector>

#include "board/slot.h"
#include "board/wall.h"
#include "effects/animation_decorations.h"
#include "level/booster_type.h"
#include "level/map_data_moving_slot.h"
#include "level/map_data_rotation_slot.h"
#include "pieces/block_interface.h"
#include "pieces/blocks/green_slime.h"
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

// A moved cell slides for its time by one cell times the cube root of the cells it crosses: one
// cell 0.4 s, eight cells twice as long; it is at its new place when its time is up, not before.
TEST_F(BoardSteps, AMovedCellSlidesForTheCubeRootOfItsDistance) {
  std::vector<std::string> rows = Rows({{1, 4, 'P'}, {2, 4, 'P'}, {3, 5, 'P'}});
  rows[0] = ".########";
  Start(Level(rows));
  struct Case {
    int fromX, toX;
    float time;
  };
  const Case cases[] = {{0, 8, 0.8f}, {8, 7, 0.4f}, {7, 0, 0.4f * std::cbrt(7.0f)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fromX << " to " << c.toX);
    platform::Ref<Slot> slot = Board().GetSlot(c.fromX, 8);
    ASSERT_TRUE(slot);
    const platform::Vec3 target = Board().GetSlotPosition(c.toX, 8);
    EXPECT_NEAR(Board().MoveSlot(c.fromX, 8, c.toX, 8, 0.4f, platform::Ease::OutQuad), c.time,
                1e-4f);
    EXPECT_EQ(Board().GetSlot(c.toX, 8), slot.Get());
    app.StepSeconds(c.time - 0.1f);
    EXPECT_GT(std::fabs(slot->GetTransform().Position().x - target.x), 0.5f);
    app.StepSeconds(0.15f);
    EXPECT_NEAR(slot->GetTransform().Position().x, target.x, 0.01f);
  }
  Board().RefreshNearSlots();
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

// A generator belongs to its board cell: the cell turned under it becomes the generator, and the
// one carried away stops being one.
TEST_F(BoardSteps, RotatingAreaLeavesItsGeneratorOnTheBoardCell) {
  auto level = Level(Rows({}));
  MapBoardData& b = level->listBoardData[0];
  b.listRotationSlot.emplace_back(false, 4, 7, 3, true);  // columns 3 to 5, rows 6 to 8
  b.AddGeneratorDropList(BoardPosition(3, 8));
  b.safeObsSlot[3][8] = true;  // marks the cell that turns
  Start(level);
  // The level start turned the area clockwise: the top-left cell went to the top right.
  const MapBoardData& d = *Board().boardData;
  ASSERT_TRUE(d.safeObsSlot[5][8]);
  ASSERT_NE(Board().GetSlot(5, 8), nullptr);
  ASSERT_NE(Board().GetSlot(3, 8), nullptr);
  EXPECT_FALSE(Board().GetSlot(5, 8)->generator);
  EXPECT_TRUE(Board().GetSlot(3, 8)->generator);
  EXPECT_TRUE(Board().dicGeneratorDrop.contains(BoardPosition(3, 8)));
  EXPECT_FALSE(Board().dicGeneratorDrop.contains(BoardPosition(5, 8)));
  ExpectAtRest();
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

// The level start runs the first board step without the rails: a chip of the level's rail cell is
// still there when play begins, and the first turn moves it one cell.
TEST_F(BoardSteps, RailsStandStillAtTheLevelStartAndTurnAfterEachTurn) {
  auto level = Level(Rows({{1, 4, 'P'}, {2, 4, 'P'}, {3, 5, 'P'}, {5, 1, 'B'}}));
  MapBoardData& b = level->listBoardData[0];
  b.SetRailNextPosition(5, 1, 5, 2);
  b.SetRailNextPosition(5, 2, 6, 2);
  b.SetRailNextPosition(6, 2, 6, 1);
  b.SetRailNextPosition(6, 1, 5, 1);
  Start(level);
  // Blue is no filler colour: the chip at (5, 1) is the level's own.
  ASSERT_NE(ChipAt(5, 1), nullptr);
  EXPECT_EQ(ChipAt(5, 1)->id, ColorOf('B'));
  pointer->Drag(3, 5, 0.0f, -40.0f);
  ASSERT_TRUE(StepUntilTurnEnd());
  ASSERT_NE(ChipAt(5, 2), nullptr);
  EXPECT_EQ(ChipAt(5, 2)->id, ColorOf('B'));
  ExpectAtRest();
}

// A rail hands on a jail or a slime child with the hold it keeps on its chip: the chip stays in
// the jail at the new cell, and the cell the jail left lets its chip fall again.
TEST_F(BoardSteps, AJailOrSlimeChildCarriedByARailKeepsItsChipAndTheCellItLeftFallsAgain) {
  struct Case {
    const char* name;
    bool slime;
  };
  for (const Case c : {Case{"a jail", false}, Case{"a slime child", true}}) {
    SCOPED_TRACE(c.name);
    auto level = Level(Rows({{1, 4, 'P'}, {2, 4, 'P'}, {3, 5, 'P'}}));
    MapBoardData& b = level->listBoardData[0];
    // A square at (6..7, 5..6): up, right, down, left.
    b.SetRailNextPosition(6, 5, 6, 6);
    b.SetRailNextPosition(6, 6, 7, 6);
    b.SetRailNextPosition(7, 6, 7, 5);
    b.SetRailNextPosition(7, 5, 6, 5);
    if (c.slime) {
      // A parent whose one free neighbour is the rail cell (6, 5): it covers it at the start.
      b.blocks[5][5] = IBlockType::GreenSlime;
      for (auto [x, y] : {std::pair{4, 5}, {5, 6}, {5, 4}}) b.blocks[x][y] = IBlockType::Crunky_HP3;
    } else {
      b.blocks[6][5] = IBlockType::ChocolateJail;
    }
    Start(level);
    platform::Ref<BlockInterface> cover(Board().GetBlock(6, 5));
    ASSERT_TRUE(cover);
    ASSERT_EQ(cover->blockType, c.slime ? IBlockType::GreenSlimeChild : IBlockType::ChocolateJail);
    // The parent breeds no more, so the cells stay as the rail leaves them.
    if (auto* parent = dynamic_cast<GreenSlimeParent*>(Board().GetBlock(5, 5)))
      parent->CrushByBooster(BoosterType::Hammer);
    ChipRef held(ChipAt(6, 5));
    ChipRef free(ChipAt(7, 5));
    ASSERT_TRUE(held && free);

    pointer->Drag(3, 5, 0.0f, -40.0f);
    ASSERT_TRUE(StepUntilTurnEnd());
    ASSERT_EQ(Board().GetBlock(6, 6), cover.Get());
    EXPECT_EQ(cover->GetSlot(), Board().GetSlot(6, 6));
    ASSERT_EQ(ChipAt(6, 6), held.Get());
    ASSERT_EQ(ChipAt(6, 5), free.Get());

    // The cell the cover left passes its chip down.
    Board().SlotCrush(6, 4);
    app.StepSeconds(1.0f);
    EXPECT_EQ(ChipAt(6, 4), free.Get());
    // The covered chip stays in its cell above an emptied one.
    Board().SlotCrush(6, 5);
    app.StepSeconds(1.0f);
    EXPECT_EQ(ChipAt(6, 6), held.Get());
    EXPECT_NE(ChipAt(6, 5), held.Get());
    ASSERT_TRUE(app.StepUntil([&] { return Game().CanIWait(); }, 300));
    ExpectAtRest();
  }
}

// Only a closed loop turns: a chain that ends (here at (6, 1)) stands still, as its cells are
// no loop to hand the last cell's items back round.
TEST_F(BoardSteps, AnOpenRailChainStandsStill) {
  auto level = Level(Rows({{1, 4, 'P'}, {2, 4, 'P'}, {3, 5, 'P'}, {5, 1, 'B'}}));
  MapBoardData& b = level->listBoardData[0];
  b.SetRailNextPosition(5, 1, 5, 2);
  b.SetRailNextPosition(5, 2, 6, 2);
  b.SetRailNextPosition(6, 2, 6, 1);
  b.rail[6][1] = true;
  Start(level);
  pointer->Drag(3, 5, 0.0f, -40.0f);
  ASSERT_TRUE(StepUntilTurnEnd());
  ASSERT_NE(ChipAt(5, 1), nullptr);
  EXPECT_EQ(ChipAt(5, 1)->id, ColorOf('B'));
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
