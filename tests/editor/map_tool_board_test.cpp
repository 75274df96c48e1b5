// The editor's board view and header: the rebuild of a sub-board into per-cell images in their
// stacking order, numbered chocolates and their order, the obstacle rule, the move list, the
// back-tile check of a test play, the drop text of a save and the rows a save sends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/map_tool_packets.h"
#include "editor_session.h"
#include "level/level_table_loader.h"
#include "platform/json/json_record.h"
#include "platform/render/text_mesh.h"

namespace editortest {
namespace {

using plumvale::BoardPosition;
using plumvale::ChipType;
using plumvale::GoalTarget;
using plumvale::IBlockType;
using plumvale::MapBoardData;
using plumvale::MapData;
using Keys = std::vector<std::string>;

class MapToolBoardTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    ASSERT_TRUE(Loaded());
    MapData::main = std::make_shared<MapData>();
    MapData::main->gid = 46;
  }
  MapBoardData& Board() { return MapData::main->CurrentMapBoardData(); }
  quillon::gw::maptool::MapToolSlot& Cell(int x, int y) { return *Manager().Slot(x, y); }
};

TEST_F(MapToolBoardTest, ARebuildShowsEachCellsImagesInTheirStackingOrder) {
  MapBoardData& b = Board();
  // (2, 3): a red chip in a jail on a level-2 rock candy tile with jelly, a wall above.
  b.chips[2][3] = 1;
  b.blocks[2][3] = IBlockType::ChocolateJail;
  b.rockCandyTile[2][3] = 2;
  b.jellyTile[2][3] = true;
  b.wallsH[2][3] = true;
  // (4, 4): a layer-1 block takes the cell's chip away; the cell falls to the left, locked.
  b.chips[4][4] = 3;
  b.blocks[4][4] = IBlockType::Crunky_HP2;
  b.dropDirection[4][4] = plumvale::DropDirection::Left;
  b.dropLock[4][4] = true;
  // (0, 8): a fixed-list generator over a chip of random colour (no chip image).
  b.AddGeneratorDropList(BoardPosition(0, 8));
  b.chips[0][8] = 0;
  // (5, 1): no chip at all shows the empty marker; (7, 7) is not part of the board.
  b.chips[5][1] = -1;
  b.slots[7][7] = false;
  b.gateEnterX = 6;
  b.gateEnterY = 0;
  b.safeObsSlot[6][0] = true;

  Manager().ResetCurrentBoardData();
  struct Case {
    int x, y;
    Keys keys;
  } cases[] = {
      {2, 3, {"J", "B2", "N1", "O1", "Direction0", "WH"}},
      {4, 4, {"O2.2", "Direction2"}},
      {0, 8, {"Direction0", "G"}},
      {5, 1, {"E", "Direction0"}},
      {7, 7, {}},
      {6, 0, {"N0", "Direction0", "GateEnter", "Safe"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    Keys keys = Cell(c.x, c.y).StackedKeys();
    // A plain chip of random colour shows nothing.
    std::erase(keys, std::string("N0"));
    Keys expected = c.keys;
    std::erase(expected, std::string("N0"));
    EXPECT_EQ(keys, expected);
  }
  EXPECT_TRUE(Cell(7, 7).IsNull);
  EXPECT_TRUE(Cell(4, 4).isDropLock);
  EXPECT_EQ(Cell(4, 4).chipType, ChipType::None);
  EXPECT_EQ(Cell(0, 8).GeneratorIndex(), 1);
  EXPECT_EQ(Cell(0, 8).TextGeneratorIndex->text, "1");
  ASSERT_EQ(Manager().listGeneratorSlot.size(), 1u);

  // A later rebuild of an emptier board leaves nothing of the earlier one behind.
  MapData::main->listBoardData[0] = MapBoardData();
  Manager().ResetCurrentBoardData();
  EXPECT_EQ(Cell(2, 3).StackedKeys(), Keys{"Direction0"});
  EXPECT_TRUE(Manager().listGeneratorSlot.empty());
}

TEST_F(MapToolBoardTest, DeletingANumberedChocolateRenumbersTheLaterOnes) {
  Manager().ResetCurrentBoardData();
  const BoardPosition cells[] = {{1, 1}, {2, 1}, {3, 1}};
  for (BoardPosition p : cells) {
    Board().SetBlock(p.x, p.y, IBlockType::NumberChocolate);
    Cell(p.x, p.y).SetObs(IBlockType::NumberChocolate);
  }
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Board().inOrder[cells[i].x][cells[i].y], i + 1);
    EXPECT_EQ(Cell(cells[i].x, cells[i].y).TextNumberChocolateIndex->text, std::to_string(i + 1));
  }
  Cell(2, 1).RemoveObs();
  EXPECT_EQ(Board().inOrder[1][1], 1);
  EXPECT_EQ(Board().inOrder[2][1], 0);
  EXPECT_EQ(Board().inOrder[3][1], 2);
  EXPECT_EQ(Cell(3, 1).TextNumberChocolateIndex->text, "2");
  EXPECT_EQ(Board().blocks[2][1], IBlockType::None);
  // The numbers live in the sub-board: a rebuild shows them again.
  Manager().ResetCurrentBoardData();
  EXPECT_EQ(Cell(3, 1).NumberChocolateIndex(), 2);
  EXPECT_EQ(Manager().FindMaxInOrder(), 2);
  // A new one takes the next number.
  Board().SetBlock(5, 5, IBlockType::NumberChocolate);
  Cell(5, 5).SetObs(IBlockType::NumberChocolate);
  EXPECT_EQ(Board().inOrder[5][5], 3);
}

TEST_F(MapToolBoardTest, AnObstacleOnACellWithAnotherOneOnlyRemovesTheOldOne) {
  Board().chips[3][3] = 1;
  Board().blocks[3][3] = IBlockType::ChocolateJail;
  Manager().ResetCurrentBoardData();
  ASSERT_EQ(Cell(3, 3).StackedKeys(), (Keys{"N1", "O1", "Direction0"}));
  Cell(3, 3).SetObs(IBlockType::ChocolateJail);  // the same block: nothing changes
  EXPECT_EQ(Cell(3, 3).StackedKeys(), (Keys{"N1", "O1", "Direction0"}));
  Cell(3, 3).SetObs(IBlockType::Crunky_HP1);
  EXPECT_EQ(Cell(3, 3).StackedKeys(), (Keys{"N1", "Direction0"}));
  EXPECT_EQ(Board().blocks[3][3], IBlockType::None);
  Cell(3, 3).SetObs(IBlockType::Crunky_HP1);  // now it goes on, and takes the chip away
  EXPECT_EQ(Cell(3, 3).StackedKeys(), (Keys{"O2.1", "Direction0"}));
  // A null cell takes nothing.
  Cell(0, 0).SetNull(true);
  Cell(0, 0).SetObs(IBlockType::Crunky_HP1);
  EXPECT_TRUE(Cell(0, 0).StackedKeys().empty());
}

TEST_F(MapToolBoardTest, TheMoveListShowsCountsOutsideItsRangeAtItsEnds) {
  struct Case {
    int moves, entry;
  } cases[] = {{20, 19}, {1, 0}, {50, 49}, {70, 49}, {0, 0}, {-3, 0}};
  for (Case c : cases) {
    MapData::main->moveCount = c.moves;
    Top().Reset();
    EXPECT_EQ(Top().DropDownMoveCount->value(), c.entry) << c.moves;
  }
}

TEST_F(MapToolBoardTest, AStarScoreFieldLeftEmptyKeepsTheOldScore) {
  Top().Reset();
  EXPECT_EQ(Top().InputTextScore[1]->text(), "3000");
  Top().InputTextScore[1]->SetText("4500");
  EXPECT_EQ(MapData::main->scorePoint[1], 4500);
  Top().InputTextScore[1]->SetText("");
  EXPECT_EQ(MapData::main->scorePoint[1], 4500);
}

TEST_F(MapToolBoardTest, ARoadLevelPlaysOnlyWhenEverySubBoardHasABackTile) {
  MapData& level = *MapData::main;
  level.AddNewSubMap();
  level.listBoardData[0].rockCandyTile[4][4] = 1;
  struct Case {
    GoalTarget goal;
    bool secondHasTile;
    bool plays;
  } cases[] = {{GoalTarget::Glimmerway, false, false},
               {GoalTarget::Glimmerway, true, true},
               {GoalTarget::Score, false, true},
               {GoalTarget::Digging, false, true}};
  for (Case c : cases) {
    level.target = c.goal;
    level.listBoardData[1].rockCandyTile[8][8] = c.secondHasTile ? 2 : 0;
    EXPECT_EQ(Top().CheckTestPlay(), c.plays) << static_cast<int>(c.goal) << " " << c.secondHasTile;
  }
  // A tile outside the sub-board's own size does not count.
  level.target = GoalTarget::Glimmerway;
  level.listBoardData[1].width = 5;
  EXPECT_FALSE(Top().CheckTestPlay());
}

TEST(MapToolPackets, TheDropTextOfASaveJoinsTheGeneratorTexts) {
  MapBoardData none;
  quillon::gw::maptool::ReqPacketSaveMapData empty(5, 1, GoalTarget::Score, none);
  EXPECT_EQ(empty.drop, none.GetGeneratorSpecialDropJsonFormat());

  MapBoardData fixed;
  fixed.SetGeneratorDropBlock(BoardPosition(2, 8), 0, "N1");
  ASSERT_FALSE(fixed.GetGeneratorDropJsonFormat().empty());
  ASSERT_TRUE(fixed.GetGeneratorSpecialDropJsonFormat().empty());
  quillon::gw::maptool::ReqPacketSaveMapData withFixed(5, 1, GoalTarget::Score, fixed);
  EXPECT_EQ(withFixed.drop, fixed.GetGeneratorDropJsonFormat() + ",");

  MapBoardData both = fixed;
  both.SetGeneratorSpecialDropBlock(BoardPosition(3, 8), 0, "N1", 50);
  ASSERT_FALSE(both.GetGeneratorSpecialDropJsonFormat().empty());
  quillon::gw::maptool::ReqPacketSaveMapData withBoth(5, 2, GoalTarget::Score, both);
  EXPECT_EQ(withBoth.drop,
            both.GetGeneratorDropJsonFormat() + "," + both.GetGeneratorSpecialDropJsonFormat());
  EXPECT_EQ(withBoth.mid, 2);

  MapBoardData special;
  special.SetGeneratorSpecialDropBlock(BoardPosition(3, 8), 0, "N1", 50);
  quillon::gw::maptool::ReqPacketSaveMapData specialOnly(5, 1, GoalTarget::Score, special);
  EXPECT_EQ(specialOnly.drop, special.GetGeneratorSpecialDropJsonFormat());
  EXPECT_EQ(withBoth.board_data, both.GetBoardJsonFormat(GoalTarget::Score));
}

// A save carries each field the game's rows carry, written the same way from the same record.
TEST(MapToolPackets, ASaveOfEveryPackedLevelCarriesTheGamesOwnRows) {
  ASSERT_TRUE(plumvale::LoadPackedLevelTables(plumvale::SourceTableDir()));
  const auto levels = MapData::dicServerGameData;
  const auto expectRowFields = [](const auto& save, const auto& row) {
    const auto sent = platform::json::ToJson(save);
    const auto kept = platform::json::ToJson(row);
    for (auto field = kept.begin(); field != kept.end(); ++field) {
      if (field.key() == "ab_test" || field.key() == "arrival_time") continue;
      ASSERT_TRUE(sent.contains(field.key())) << field.key();
      EXPECT_EQ(sent.at(field.key()), field.value()) << field.key();
    }
  };
  ASSERT_FALSE(levels.empty());
  for (const auto& [gid, row] : levels) {
    SCOPED_TRACE(gid);
    const MapData record(gid);
    ASSERT_TRUE(record.IsFound());
    expectRowFields(quillon::gw::maptool::ReqPacketSaveGameData(record), row);
    for (int i = 0; i < record.SubMapCount(); ++i) {
      const MapBoardData& board = record.listBoardData[static_cast<size_t>(i)];
      expectRowFields(quillon::gw::maptool::ReqPacketSaveMapData(gid, i + 1, record.target, board),
                      plumvale::PacketGameMapData(gid, i + 1, record.target, board));
    }
  }
  MapData::dicServerGameData.clear();
  MapData::dicArrayServerMapData.clear();
}

}  // namespace
}  // namespace editortest
