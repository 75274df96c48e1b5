// The editor's operations on the level record and the tables.

#include <gtest/gtest.h>

#include "level/map_data.h"
#include "level/res_packet_load_game_data.h"
#include "level/res_packet_load_map_data.h"
#include "level_test_env.h"

namespace plumvale {
namespace {

using Dir = quillon::gw::maptool::MovingDirection;
using testing::Cells;
using testing::LevelRow;
using testing::LevelTest;
using testing::MapRow;

using LevelEdits = LevelTest;

// SetChip is called with colour 4 in each case. Coloured kinds store the 4, colourless ones store
// 0 and are told apart by their power-up alone, and Empty stores -1. None and a colourless kind
// therefore both have chip 0, and only powerUps separates them.
TEST(CellEdits, SetChipTable) {
  struct Case {
    ChipType type;
    int chip;
    Powerup power;
  };
  const Case cases[] = {
      {ChipType::None, 0, Powerup::None},
      {ChipType::SimpleChip, 4, Powerup::None},
      {ChipType::BringDown, 0, Powerup::BringDownObject},
      {ChipType::SimpleBomb, 4, Powerup::SimpleBomb},
      {ChipType::RainbowBomb, 0, Powerup::RainbowBomb},
      {ChipType::HBomb, 4, Powerup::ColorHBomb},
      {ChipType::VBomb, 4, Powerup::ColorVBomb},
      {ChipType::CandyChip, 0, Powerup::CandyChip},
      {ChipType::ChamelonChip, 0, Powerup::Chameleon},
      {ChipType::OreoCracker, 0, Powerup::OreoCracker},
      {ChipType::Empty, -1, Powerup::None},
  };
  for (const auto& c : cases) {
    MapBoardData board;
    // The cell starts with another chip and a power-up, so a SetChip that forgets to overwrite
    // either one leaves a visible remainder.
    board.chips[2][3] = 6;
    board.powerUps[2][3] = static_cast<int>(Powerup::Chameleon);
    board.SetChip(2, 3, c.type, 4);
    EXPECT_EQ(board.chips[2][3], c.chip) << static_cast<int>(c.type);
    EXPECT_EQ(board.powerUps[2][3], static_cast<int>(c.power)) << static_cast<int>(c.type);
  }
}

// Placing a chip also decides what happens to the block in the cell: a block that cannot hold a
// chip is removed, one that can is kept.
TEST(CellEdits, SetChipAndBlocks) {
  MapBoardData board;
  board.SetBlock(1, 1, IBlockType::Crow);
  board.SetChip(1, 1, ChipType::Empty, 0);
  EXPECT_EQ(board.chips[1][1], -1);
  EXPECT_EQ(board.blocks[1][1], IBlockType::None);

  // ChocolateJail is one of the kinds for which IsBlockTypeIncludingChip is true, so the chip goes
  // under it and the block stays.
  board.SetBlock(2, 2, IBlockType::ChocolateJail);
  board.SetChip(2, 2, ChipType::SimpleChip, 3);
  EXPECT_EQ(board.blocks[2][2], IBlockType::ChocolateJail);

  // CrossBomb has no stored form on the board: chip 2 and its ColorHBomb stay and colour 5 is
  // ignored. The block is still removed, so the call is not without effect.
  board.chips[3][3] = 2;
  board.powerUps[3][3] = static_cast<int>(Powerup::ColorHBomb);
  board.SetBlock(3, 3, IBlockType::Crunky_HP2);
  board.SetChip(3, 3, ChipType::CrossBomb, 5);
  EXPECT_EQ(board.chips[3][3], 2);
  EXPECT_EQ(board.powerUps[3][3], static_cast<int>(Powerup::ColorHBomb));
  EXPECT_EQ(board.blocks[3][3], IBlockType::None);
}

// Runs on the fixture because it reads the captured log. Comparing with a fresh board covers the
// whole record, including the rail and generator maps, so an edit that is refused halfway through
// would show.
TEST_F(LevelEdits, OffBoardEditsChangeNothing) {
  MapBoardData board;
  board.SetChip(9, 0, ChipType::SimpleChip, 1);
  board.SetBlock(-1, 0, IBlockType::Crow);
  board.SetRescueBear(0, 12, 2, 4);
  board.SetRailNextPosition(100, 100, 1, 1);
  // The position is on the board here; the slot number 7 is what lies outside, as -1 does in the
  // next call. Neither call may leave an empty generator entry behind, or the comparison below
  // fails.
  board.SetGeneratorDropBlock(BoardPosition(0, 8), 7, "N1");
  board.SetGeneratorSpecialDropBlock(BoardPosition(0, 8), -1, "N1", 5);
  board.RemoveRail(-5, 2);
  EXPECT_EQ(board, MapBoardData());
  EXPECT_TRUE(Logged("off the board"));
}

TEST(CellEdits, RescueRailsAndGenerators) {
  MapBoardData board;
  board.SetRescueBear(3, 7, 2, 4);
  EXPECT_EQ(board.rescueGinerManSize[3][7], RescueGingerManSize::Size2x4);
  // Measures without a matching size overwrite the earlier Size2x4 with Null; the old size is not
  // kept.
  board.SetRescueBear(3, 7, 3, 3);
  EXPECT_EQ(board.rescueGinerManSize[3][7], RescueGingerManSize::Null);

  board.SetRailNextPosition(1, 1, 1, 2);
  board.SetRailNextPosition(1, 2, 1, 3);
  board.SetRailNextPosition(1, 1, 2, 1);  // replaces the earlier successor
  EXPECT_EQ(board.dicRailNextPosition.at(BoardPosition(1, 1)), BoardPosition(2, 1));
  board.railImage[1][2] = 5;
  // Removal clears the rail flag, the image and the successor stored under this cell. The entry of
  // (1, 1) survives; by now it leads to (2, 1) and not to the removed cell.
  board.RemoveRail(1, 2);
  EXPECT_FALSE(board.rail[1][2]);
  EXPECT_EQ(board.railImage[1][2], 0);
  EXPECT_FALSE(board.dicRailNextPosition.contains(BoardPosition(1, 2)));
  EXPECT_TRUE(board.dicRailNextPosition.contains(BoardPosition(1, 1)));

  // There is no generator at this position yet, so the call creates it. The text goes through the
  // chip codes: N3H becomes HBomb with colour 3.
  board.SetGeneratorDropBlock(BoardPosition(4, 8), 2, "N3H");
  EXPECT_EQ(board.dicGeneratorDropBlock.at(BoardPosition(4, 8)).dropBlocks[2],
            MapDataDropBlock(ChipType::HBomb, 3));
  board.AddGeneratorDropList(BoardPosition(4, 8));  // an existing generator stays as it is
  EXPECT_FALSE(board.dicGeneratorDropBlock.at(BoardPosition(4, 8)).IsAllRandomValue());
  // Slot 24 is the place of N0W in blockListNames, and 9 is stored as its probability.
  board.SetGeneratorSpecialDropBlock(BoardPosition(5, 8), 24, "N0W", 9);
  EXPECT_EQ(board.dicGeneratorSpecialDropBlock.at(BoardPosition(5, 8)).dropBlocks[24].prob, 9);
  board.RemoveGeneratorDropList(BoardPosition(4, 8));
  board.RemoveGeneratorSpecialDropList(BoardPosition(5, 8));
  // No special drop list exists at (6, 8); removing one that is absent does nothing.
  board.RemoveGeneratorSpecialDropList(BoardPosition(6, 8));
  EXPECT_TRUE(board.dicGeneratorDropBlock.empty());
  EXPECT_TRUE(board.dicGeneratorSpecialDropBlock.empty());
}

// A moving area is identified by its start cell and a rotating one by its position. A second area
// on the same cell is ignored, and removal takes just that cell.
TEST(AreaEdits, MovingAndRotating) {
  MapBoardData board;
  board.AddMovingSlot(2, 6, Dir::Right, 2, 3, 3);
  board.AddMovingSlot(2, 6, Dir::Up, 5, 5, 1);  // start already used
  board.AddMovingSlot(1, 1, Dir::Up, 1, 1, 2);
  board.AddMovingSlot(4, 4, Dir::Left, 1, 1, 2);
  board.AddMovingSlot(5, 5, Dir::Down, 1, 1, 2);
  board.AddMovingSlot(7, 7, Dir::None, 1, 1, 2);
  // Six calls leave five areas, because the second one reuses the start (2, 6).
  ASSERT_EQ(board.listMovingSlot.size(), 5u);
  // An area is written as start, end, colon, width and height, with the end worked out from
  // direction and distance. The first starts at 26, moves 3 to the right and ends at 56, with size
  // 23. Up raises the second coordinate (11 to 13) and Down lowers it (55 to 53). Without a
  // direction the end equals the start, whatever the distance.
  EXPECT_EQ(board.GetMovingJsonFormat(), "2656:23,1113:11,4424:11,5553:11,7777:11");
  board.RemoveMovingSlot(1, 1);
  EXPECT_EQ(board.listMovingSlot.size(), 4u);

  board.AddRotationSlot(false, 4, 4, 3, true);
  board.AddRotationSlot(true, 4, 4, 2, false);
  // The text is still that of the first call, with 3 and not 2: the second call on the same cell
  // was dropped although its other arguments differ.
  EXPECT_EQ(board.GetRotaitonJsonFormat(), "44:3C");
  board.RemoveRotationSlot(4, 4);
  EXPECT_TRUE(board.listRotationSlot.empty());
}

// A level keeps at least one sub-board, so removing the last one is refused, as are the indexes -1
// and 3 while there are three boards.
TEST(SubBoardEdits, AddRemoveAndKeepOne) {
  MapData level;
  level.RemoveSubMap(0);
  EXPECT_EQ(level.SubMapCount(), 1);
  level.AddNewSubMap();
  level.AddNewSubMap();
  EXPECT_TRUE(level.listBoardData[2].isNewMap);
  level.listBoardData[1].chips[0][0] = 2;
  // Both indexes are moved off zero first, so that the reset to 0 after a successful removal can
  // be seen.
  level.currentBoardDataIndex = 2;
  level.currentLineDataIndex = 4;
  level.RemoveSubMap(3);
  EXPECT_EQ(level.SubMapCount(), 3);
  level.RemoveSubMap(-1);
  EXPECT_EQ(level.SubMapCount(), 3);
  // Removing board 0 moves the later boards down by one. Chip 2 was put on board 1 and is now
  // found on board 0, which the reset index points to.
  level.RemoveSubMap(0);
  ASSERT_EQ(level.SubMapCount(), 2);
  EXPECT_EQ(level.currentBoardDataIndex, 0);
  EXPECT_EQ(level.currentLineDataIndex, 0);
  EXPECT_EQ(level.CurrentMapBoardData().chips[0][0], 2);

  // The index stays 1 although one board is left. CurrentMapBoardData still finds the board with
  // chip 6, because it falls back to the first board when the index is out of range.
  level.currentBoardDataIndex = 1;
  level.listBoardData[1].chips[0][0] = 6;
  level.SetCurrentOneMap();
  ASSERT_EQ(level.SubMapCount(), 1);
  EXPECT_EQ(level.currentBoardDataIndex, 1);
  EXPECT_EQ(level.CurrentMapBoardData().chips[0][0], 6);
}

// The editor's reset prepares a level that can be worked on at once: a first goal is filled in and
// nine generators are in place.
TEST(SubBoardEdits, MapToolReset) {
  MapData level;
  level.MapToolReset();
  EXPECT_EQ(level.collectBlocks[0], MapDataCollectBlock("O2.1", 555));
  EXPECT_EQ(level.CurrentMapBoardData().dicGeneratorDropBlock.size(), 9u);
  EXPECT_TRUE(level.CurrentMapBoardData().dicGeneratorDropBlock.contains(BoardPosition(5, 8)));
}

TEST_F(LevelEdits, UpdateRowsFromTheEditorServer) {
  MapData::ReceiveServerGameData({LevelRow(1, 2)});
  quillon::gw::maptool::ResPacketLoadGameData game;
  auto changed = LevelRow(1, 2);
  changed.move_count = 44;
  // Both rows have gid 1 and differ in map_count, 2 against 9. The first one counts: move_count
  // becomes 44, and the board table further down has two entries.
  game.game = {changed, LevelRow(1, 9)};
  MapData::UpdateServerGameData(1, game);
  EXPECT_EQ(MapData::dicServerGameData.at(1).move_count, 44);
  // The packet has no row for level 2, so asking for it must not create an empty entry.
  MapData::UpdateServerGameData(2, game);
  EXPECT_FALSE(MapData::dicServerGameData.contains(2));

  quillon::gw::maptool::ResPacketLoadMapData maps;
  // The rows arrive out of order and are filed by mid, with mid 1 at index 0. The row with mid 3
  // is dropped because map_count is 2.
  maps.map = {MapRow(1, 2, Cells("N2")), MapRow(1, 1, Cells("N1")), MapRow(1, 3, Cells("N3"))};
  MapData::UpdateServerMapData(1, maps);
  const auto& rows = MapData::dicArrayServerMapData.at(1);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->board_data, Cells("N1"));
  EXPECT_EQ(rows[1]->board_data, Cells("N2"));

  // Parses raw JSON to pin the field names of the packet; fields that the text leaves out do not
  // make it fail.
  auto parsed = platform::json::ParseRecord<quillon::gw::maptool::ResPacketLoadMapData>(
      R"({"map":[{"gid":1,"mid":1,"board_data":"E"}]})");
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->map.at(0).board_data, "E");
}

// The id passed in wins over the record's own gid, 3 here, in both the level row and the map row.
// map_count reports two sub-boards, but a single map row is stored, under mid 1. Building a board
// from that row brings the jelly tile back, so the text conversion is covered as well.
TEST_F(LevelEdits, AddNewServerData) {
  MapData level;
  level.gid = 3;
  level.target = GoalTarget::Jelly;
  level.CurrentMapBoardData().jellyTile[0][0] = true;
  level.AddNewSubMap();
  MapData::AddNewServerData(46, level);
  const auto& row = MapData::dicServerGameData.at(46);
  EXPECT_EQ(row.gid, 46);
  EXPECT_EQ(row.map_count, 2);
  ASSERT_EQ(MapData::dicArrayServerMapData.at(46).size(), 1u);
  const auto& mapRow = *MapData::dicArrayServerMapData.at(46)[0];
  EXPECT_EQ(mapRow.gid, 46);
  EXPECT_EQ(mapRow.mid, 1);
  EXPECT_EQ(MapBoardData(mapRow).jellyTile[0][0], true);

  MapData other;
  other.moveCount = 1;
  MapData::AddNewServerData(46, other);  // an id that has a row keeps it
  // 30 is the move count of the first record; the second one carried 1.
  EXPECT_EQ(MapData::dicServerGameData.at(46).move_count, 30);
}

// The first argument is the level being edited, the second the one copied from. The result goes
// into MapData::main and keeps the target's gid, while goal, moves and boards come from the
// source.
TEST_F(LevelEdits, CopyAndPasteLivesOnlyInTheEditedRecord) {
  auto target = LevelRow(1, 1);
  target.move_count = 11;
  auto source = LevelRow(2, 3, GoalTarget::Jelly);
  source.move_count = 22;
  MapData::ReceiveServerGameData({target, source});
  MapData::ReceiveServerMapData({MapRow(1, 1, Cells("N1")), MapRow(2, 1, Cells("N2")),
                                 MapRow(2, 2, Cells("N3")), MapRow(2, 3, Cells("N4"))});
  // Taken by value before the copy, so the comparisons at the end can show that neither table was
  // touched.
  auto tablesBefore = MapData::dicServerGameData;
  auto mapsBefore = MapData::dicArrayServerMapData;

  MapData::main = std::make_shared<MapData>(1);
  MapData::CopyAndPasteGameData(1, 2);
  ASSERT_EQ(MapData::main->SubMapCount(), 3);
  EXPECT_EQ(MapData::main->gid, 1);
  EXPECT_EQ(MapData::main->moveCount, 22);
  EXPECT_EQ(MapData::main->target, GoalTarget::Jelly);
  EXPECT_EQ(MapData::main->listBoardData[2].chips[0][0], 4);
  // This stays the count of the target's own rows. Level 1 has one, so board 0 replaces an
  // existing row, while boards 1 and 2 have none yet and are marked as new.
  EXPECT_EQ(MapData::main->receivedServerMapCount, 1);
  EXPECT_FALSE(MapData::main->listBoardData[0].isNewMap);
  EXPECT_TRUE(MapData::main->listBoardData[1].isNewMap);
  EXPECT_TRUE(MapData::main->listBoardData[2].isNewMap);
  EXPECT_EQ(MapData::dicServerGameData, tablesBefore);
  EXPECT_EQ(MapData::dicArrayServerMapData, mapsBefore);

  // A source id without a row leaves a log line and does not end in an exception.
  MapData::CopyAndPasteGameData(1, 77);
  EXPECT_TRUE(Logged("nothing copied"));
}

}  // namespace
}  // namespace plumvale
