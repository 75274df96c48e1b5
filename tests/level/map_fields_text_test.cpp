// The map row fields besides board_data: road, moving, rotation, drop_block_prob, drop, map_param.

#include <gtest/gtest.h>

#include "level/map_board_data.h"
#include "level/map_data.h"
#include "level/packet_game_map_data.h"
#include "level_test_env.h"

namespace plumvale {
namespace {

using testing::CellIndex;
using testing::CellsWith;
using testing::LevelTest;

// Each gate is two characters, x then y, with the entrance before the colon and the exit after it.
// A coordinate of -1 means no gate, and a board that never read a road writes the same text as one
// that read "-1-1:-1-1".
TEST(RoadText, Gates) {
  MapBoardData board;
  board.ReadRoad("34:78");
  EXPECT_EQ(board.gateEnterX, 3);
  EXPECT_EQ(board.gateEnterY, 4);
  EXPECT_EQ(board.gateExitX, 7);
  EXPECT_EQ(board.gateExitY, 8);
  EXPECT_TRUE(board.IsExitPosition(7, 8));
  EXPECT_EQ(board.GetRoadJsonFormat(), "34:78");

  MapBoardData none;
  none.ReadRoad("-1-1:-1-1");
  EXPECT_EQ(none.gateEnterX, -1);
  EXPECT_EQ(none.gateExitY, -1);
  EXPECT_EQ(none.GetRoadJsonFormat(), "-1-1:-1-1");
  EXPECT_EQ(MapBoardData().GetRoadJsonFormat(), "-1-1:-1-1");
}

// The two parts are judged separately, so a bad entrance does not cost the exit, and a third part
// is ignored.
TEST(RoadText, MalformedParts) {
  struct Case {
    const char* text;
    int ex, ey, xx, xy;
  };
  const Case cases[] = {
      {"3:78", -1, -1, 7, 8},  // one character: no gate
      {"34", 3, 4, -1, -1},    // no exit part
      {"a4:7b", 0, 4, 7, 0},   // not a digit reads as 0
      {":", -1, -1, -1, -1},  {"34:78:12", 3, 4, 7, 8}, {"NULL", -1, -1, -1, -1},
  };
  for (const auto& c : cases) {
    MapBoardData board;
    board.ReadRoad(c.text);
    EXPECT_EQ(board.gateEnterX, c.ex) << c.text;
    EXPECT_EQ(board.gateEnterY, c.ey) << c.text;
    EXPECT_EQ(board.gateExitX, c.xx) << c.text;
    EXPECT_EQ(board.gateExitY, c.xy) << c.text;
  }
}

// Every number is a single digit: "2656:23" is start (2, 6), target (5, 6), width 2, height 3. In
// "44:3C" the 3 is the size and C means clockwise. The fixture is needed for the log check at the
// end.
TEST_F(LevelTest, MovingAndRotationAreas) {
  MapBoardData board;
  board.ReadMoving("2656:23,0000:11");
  ASSERT_EQ(board.listMovingSlot.size(), 2u);
  const auto& area = board.listMovingSlot[0];
  EXPECT_EQ(area.startX, 2);
  EXPECT_EQ(area.startY, 6);
  EXPECT_EQ(area.targetX, 5);
  EXPECT_EQ(area.targetY, 6);
  EXPECT_EQ(area.width, 2);
  EXPECT_EQ(area.height, 3);
  EXPECT_EQ(board.GetMovingJsonFormat(), "2656:23,0000:11");

  board.ReadRotation("44:3C,44:2R");
  ASSERT_EQ(board.listRotationSlot.size(), 2u);
  EXPECT_TRUE(board.listRotationSlot[0].isClockwork);
  EXPECT_FALSE(board.listRotationSlot[0].isGrid);
  EXPECT_EQ(board.listRotationSlot[0].size, 3);
  EXPECT_FALSE(board.listRotationSlot[1].isClockwork);
  EXPECT_TRUE(board.listRotationSlot[1].isGrid);
  EXPECT_EQ(board.GetRotaitonJsonFormat(), "44:3C,44:2R");

  // Entries that are too short or lack their second part are dropped. "abcd:ef" is long enough, so
  // it stays with each letter read as 0, and "44:3X" stays because any letter in that place is
  // accepted; not being C, it reads as not clockwise.
  MapBoardData broken;
  broken.ReadMoving("265:23,2656:2,2656,,abcd:ef");
  broken.ReadRotation("4:3C,44:3,44,44:3X");
  ASSERT_EQ(broken.listMovingSlot.size(), 1u);  // only the last entry has every position
  EXPECT_EQ(broken.GetMovingJsonFormat(), "0000:00");
  ASSERT_EQ(broken.listRotationSlot.size(), 1u);
  EXPECT_FALSE(broken.listRotationSlot[0].isClockwork);
  EXPECT_TRUE(Logged("moving"));
}

// A short list changes just the weights it names: "10,10" leaves the last four at the values a new
// board starts with.
TEST_F(LevelTest, ColourWeights) {
  MapBoardData board;
  board.ReadDropBlockProb("10,10");
  EXPECT_EQ(board.dropBlockProb, (std::array<int, 6>{10, 10, 25, 25, 0, 0}));
  board.ReadDropBlockProb("1,2,3,4,5,6,7");
  EXPECT_EQ(board.dropBlockProb, (std::array<int, 6>{1, 2, 3, 4, 5, 6}));
  EXPECT_TRUE(Logged("more than six"));
  // The same board is read again, so the result mixes two texts: "x" and the blank become 0, 3 is
  // new, and 4, 5, 6 remain from the read before.
  board.ReadDropBlockProb("x,,3");
  EXPECT_EQ(board.GetDropBlockProbJsonFormat(), "0,0,3,4,5,6");
}

// Board data has to be read before the drop text, because the cell marker is what creates the
// generator; a drop entry for a cell without one is skipped.
MapBoardData WithGenerators(const std::string& cellMarker, int x, int y) {
  MapBoardData board;
  board.ReadBoardData(CellsWith({{CellIndex(x, y), cellMarker}}));
  return board;
}

// The key "48" is the cell x 4, y 8, followed by seven entries. "N1" is a plain chip of colour 1,
// and "0" equals a default-constructed entry.
TEST(DropText, FixedList) {
  MapBoardData board = WithGenerators("R:G", 4, 8);
  board.ReadDrop("48=0:N1:N1:0:0:0:0");
  const auto& generator = board.dicGeneratorDropBlock.at(BoardPosition(4, 8));
  EXPECT_EQ(generator.dropBlocks[0], MapDataDropBlock());
  EXPECT_EQ(generator.dropBlocks[1], MapDataDropBlock(ChipType::SimpleChip, 1));
  EXPECT_EQ(generator.dropBlocks[2], MapDataDropBlock(ChipType::SimpleChip, 1));
  EXPECT_EQ(board.GetGeneratorDropJsonFormat(), "48=0:N1:N1:0:0:0:0");
  EXPECT_EQ(board.GetDropJsonFormat(), "48=0:N1:N1:0:0:0:0,");  // fixed lists only: trailing comma

  MapBoardData random = WithGenerators("R:G", 4, 8);
  EXPECT_EQ(random.GetDropJsonFormat(),
            "");  // a random generator stays declared by its marker alone
}

// A bomb code with colour 0 falls back to None and is written back as "0", so the text is
// normalised instead of copied. N0W keeps its kind because a rainbow bomb has no colour, and E is
// a kind of its own, distinct from None.
TEST(DropText, ColourlessBombCodesReadAsNoKind) {
  MapBoardData board = WithGenerators("R:G", 0, 8);
  board.ReadDrop("08=N0B:N0H:N0V:N0W:E:N3B:0");
  const auto& entries = board.dicGeneratorDropBlock.at(BoardPosition(0, 8)).dropBlocks;
  for (size_t i : {0u, 1u, 2u}) EXPECT_EQ(entries[i], MapDataDropBlock(ChipType::None, 0)) << i;
  EXPECT_EQ(entries[3], MapDataDropBlock(ChipType::RainbowBomb, 0));
  EXPECT_EQ(entries[4], MapDataDropBlock(ChipType::Empty, 0));
  EXPECT_EQ(entries[5], MapDataDropBlock(ChipType::SimpleBomb, 3));
  EXPECT_EQ(board.GetGeneratorDropJsonFormat(), "08=0:0:0:N0W:E:N3B:0");
}

TEST(DropText, AListOfOnlyColourlessBombCodesIsWrittenAsTheRandomListItDrops) {
  // Such a list drops random plain chips, like a list of "0": both are left out of the text, so
  // the text reads back to itself.
  MapBoardData board = WithGenerators("R:G", 0, 8);
  board.ReadDrop("08=N0B:N0H:0:0:0:0:N0V");
  EXPECT_EQ(board.GetGeneratorDropJsonFormat(), "");
  MapBoardData again = WithGenerators("R:G", 0, 8);
  again.ReadDrop(board.GetGeneratorDropJsonFormat());
  EXPECT_EQ(again.GetGeneratorDropJsonFormat(), board.GetGeneratorDropJsonFormat());
}

// An entry's place in the array depends on its chip, not on its order in the text: N1H lands at 6
// and N0W, second in the text, at 24. The number after the dash is the weight.
TEST(DropText, Weighted) {
  MapBoardData board = WithGenerators("R:GS", 4, 8);
  board.ReadDrop("GS|48=N1H-10:N0W-5");
  const auto& entries = board.dicGeneratorSpecialDropBlock.at(BoardPosition(4, 8)).dropBlocks;
  EXPECT_EQ(entries[6], MapDataDropProbBlock(ChipType::HBomb, 1, 10));
  EXPECT_EQ(entries[24], MapDataDropProbBlock(ChipType::RainbowBomb, 0, 5));
  EXPECT_EQ(board.GetGeneratorSpecialDropJsonFormat(), "GS|48=N1H-10:N0W-5");
  EXPECT_EQ(board.GetDropJsonFormat(), "GS|48=N1H-10:N0W-5");  // no leading comma

  MapBoardData empty = WithGenerators("R:GS", 4, 8);
  MapBoardData two;
  // The generator at (1, 8) gets no weights and comes before (4, 8), so its empty piece puts the
  // comma in front.
  two.ReadBoardData(CellsWith({{CellIndex(1, 8), "R:GS"}, {CellIndex(4, 8), "R:GS"}}));
  two.ReadDrop("GS|48=N2-3");
  EXPECT_EQ(two.GetGeneratorSpecialDropJsonFormat(),
            ",GS|48=N2-3");  // a weightless generator leaves an empty entry
  EXPECT_EQ(empty.GetDropJsonFormat(), "");
}

// The marker "R:G:GS" makes one cell both a fixed and a weighted generator, so a single text can
// exercise both readers. In "N3-4-9" the weight is 4 and the rest is ignored. The last entry,
// "48=Q:N7", is shorter than the list before it and leaves the seventh place as that list set it.
TEST_F(LevelTest, DropEntriesThatDoNotFit) {
  MapBoardData board;
  board.ReadBoardData(CellsWith({{CellIndex(4, 8), "R:G:GS"}}));
  board.ReadDrop(
      "GS|48=N0D-5:N1-x:N2:N3-4-9,58=N1,48=N1:N2:N3:N4:N5:N6:N1:N2,GS|4,GS|48,4,48:N1,48=Q:N7");
  const auto& weighted = board.dicGeneratorSpecialDropBlock.at(BoardPosition(4, 8)).dropBlocks;
  EXPECT_EQ(weighted[0].prob, 0);  // "N1-x": weight 0
  EXPECT_EQ(weighted[1].prob, 0);  // "N2" lacks its weight
  EXPECT_EQ(weighted[2], MapDataDropProbBlock(ChipType::SimpleChip, 3, 4));
  const auto& fixed = board.dicGeneratorDropBlock.at(BoardPosition(4, 8)).dropBlocks;
  EXPECT_EQ(fixed[6], MapDataDropBlock(ChipType::SimpleChip, 1));  // the eighth entry is ignored
  EXPECT_EQ(board.dicGeneratorDropBlock.size(), 1u);               // "58=" names no generator
  EXPECT_TRUE(Logged("more than seven"));
  EXPECT_TRUE(Logged("names no chip kind"));
}

// The four numbers are two cells, here (3, 4) and (3, 5).
TEST_F(LevelTest, MapParam) {
  MapBoardData board;
  board.ReadMapParam("Tutorial:3,4,3,5");
  EXPECT_EQ(board.tutorial1X, 3);
  EXPECT_EQ(board.tutorial2Y, 5);
  EXPECT_EQ(board.GetMapParamJsonFormat(), "Tutorial:3,4,3,5");
  // Parts are split at "/". The first has too few numbers, the second an unknown name and the
  // third no values, so the fields stay at -1 and nothing is written.
  MapBoardData ignored;
  ignored.ReadMapParam("Tutorial:3,4/Other:1/Tutorial");
  EXPECT_EQ(ignored.tutorial1X, -1);
  EXPECT_EQ(ignored.GetMapParamJsonFormat(), "");
  // An unknown part does not stop the search for a later Tutorial part, and "x" reads as 0.
  MapBoardData later;
  later.ReadMapParam("Hint:1/Tutorial:1,x,2,2");
  EXPECT_EQ(later.tutorial1Y, 0);
}

// Building a row writes the board into its text columns, and reading that row back must give an
// equal board, even with the trailing comma in the drop text. Fields the board never set come out
// as their defaults, such as the colour weights.
TEST(MapRow, WrittenFromSubBoard) {
  MapBoardData board;
  board.ReadBoardData(CellsWith({{CellIndex(4, 8), "R:G"}}));
  board.ReadDrop("48=N2:0:0:0:0:0:0");
  board.ReadMoving("2656:23");
  PacketGameMapData row(7, 2, GoalTarget::Score, board);
  EXPECT_EQ(row.gid, 7);
  EXPECT_EQ(row.mid, 2);
  EXPECT_EQ(row.road, "-1-1:-1-1");
  EXPECT_EQ(row.drop, "48=N2:0:0:0:0:0:0,");
  EXPECT_EQ(row.moving, "2656:23");
  EXPECT_EQ(row.rotation, "");
  EXPECT_EQ(row.map_param, "");
  EXPECT_EQ(row.drop_block_prob, "25,25,25,25,0,0");
  EXPECT_EQ(MapBoardData(row), board);

  PacketGameMapData copy = row.Clone();
  EXPECT_EQ(copy, row);
  // Changing one column of the clone must break equality, which shows that the comparison looks at
  // board_data.
  copy.board_data.clear();
  EXPECT_NE(copy, row);
  EXPECT_EQ(PacketGameMapData(1, 1, GoalTarget::Score, MapBoardData()).drop, "");
}

}  // namespace
}  // namespace plumvale
