// board_data: cell contents, markers, the writer's token order and the malformed text the reader
// must survive.

#include <gtest/gtest.h>

#include "level/map_board_data.h"
#include "level/map_data.h"
#include "level_test_env.h"

namespace plumvale {
namespace {

using testing::CellIndex;
using testing::Cells;
using testing::CellsWith;
using testing::LevelTest;

// Runs board text through MapBoardData in both directions. Board reads a text into a fresh record,
// whose fields some tests check directly, while CellRoundTrip sends one cell through reader and
// writer and compares text. Together the tests fix which texts come back unchanged, what is
// dropped or normalised on the way, and how broken, overlong or absent text ends in a usable
// board.
MapBoardData Board(const std::string& text) {
  MapBoardData board;
  board.ReadBoardData(text);
  return board;
}

// Reads one cell placed at (3, 2) and writes it back.
std::string CellRoundTrip(const std::string& cell, GoalTarget goal = GoalTarget::Score) {
  MapBoardData board = Board(CellsWith({{CellIndex(3, 2), cell}}));
  // The goal reaches only the writer, because some markers are written just for certain goals; the
  // reader is given none.
  return board.GetSlotInfoJsonFormat(3, 2, goal);
}

TEST(BoardText, WholeBoards) {
  MapBoardData random = Board(Cells("R"));
  EXPECT_EQ(random, MapBoardData());
  MapBoardData holes = Board(Cells("0"));
  for (int x = 0; x < 9; ++x) {
    for (int y = 0; y < 9; ++y) EXPECT_FALSE(holes.GetSlot(x, y));
  }
  // Cells run along x first, so the fourth entry is (3, 0). Cells past the end of the text keep
  // the defaults of a new board: a slot with chip 0.
  MapBoardData shortText = Board("E,E,E,0");
  EXPECT_EQ(shortText.chips[2][0], -1);
  EXPECT_FALSE(shortText.slots[3][0]);
  EXPECT_TRUE(shortText.slots[4][0]);
  EXPECT_EQ(shortText.chips[8][8], 0);
  EXPECT_EQ(MapBoardData().GetBoardJsonFormat(GoalTarget::Score), Cells("R"));
}

TEST(BoardText, NewSubBoardDefaults) {
  MapBoardData board;
  int slotCount = 0;
  for (int x = 0; x < 9; ++x) {
    for (int y = 0; y < 9; ++y) {
      // Adds the flags as 0 or 1, so 81 means that all 9 by 9 cells are slots.
      slotCount += board.slots[x][y];
      EXPECT_EQ(board.chips[x][y], 0);
      EXPECT_EQ(board.dropDirection[x][y], DropDirection::Down);
    }
  }
  EXPECT_EQ(slotCount, 81);
  // Four equal weights adding up to 100; the last two entries start at zero.
  EXPECT_EQ(board.dropBlockProb, (std::array<int, 6>{25, 25, 25, 25, 0, 0}));
  EXPECT_FALSE(board.orgChips.has_value());
  EXPECT_TRUE(board.dropRandomChipColor.empty());
}

TEST(BoardText, Contents) {
  // Indexes 0 to 8 fill the first row, so entry n is checked at [n][0].
  MapBoardData board = Board(CellsWith({{0, "N-1"},
                                        {1, "N0B"},
                                        {2, "N0W"},
                                        {3, "O4"},
                                        {4, "N3H:O1"},
                                        {5, "O13.2:1"},
                                        {6, "N6"},
                                        {7, "E"},
                                        {8, "X"}}));
  // A chip of -1 in the text is stored as 0, the value a random cell has; -1 in the record is what
  // "E" gives.
  EXPECT_EQ(board.chips[0][0], 0);
  EXPECT_EQ(board.powerUps[0][0], 0);
  EXPECT_EQ(board.chips[1][0], 0);
  EXPECT_EQ(board.powerUps[1][0], static_cast<int>(Powerup::SimpleBomb));
  EXPECT_EQ(board.powerUps[2][0], static_cast<int>(Powerup::RainbowBomb));
  EXPECT_EQ(board.blocks[3][0], IBlockType::Crow);
  EXPECT_EQ(board.chips[3][0], 0);
  EXPECT_EQ(board.chips[4][0], 3);
  EXPECT_EQ(board.powerUps[4][0], static_cast<int>(Powerup::ColorHBomb));
  // The jail sits on top of the chip: colour 3 and its line bomb survive beside the block.
  EXPECT_EQ(board.blocks[4][0], IBlockType::ChocolateJail);
  // In "O13.2:1" the figure after the dot picks the block type, and the one after the colon is the
  // order.
  EXPECT_EQ(board.blocks[5][0], IBlockType::NumberChocolate_2);
  EXPECT_EQ(board.inOrder[5][0], 1);
  EXPECT_EQ(board.chips[6][0], 6);
  EXPECT_EQ(board.chips[7][0], -1);
  // An unknown letter still leaves a slot with chip 0, not a hole.
  EXPECT_TRUE(board.slots[8][0]);
  EXPECT_EQ(board.chips[8][0], 0);
}

TEST(BoardText, SpecialLetters) {
  struct Case {
    const char* content;
    Powerup power;
  };
  const Case cases[] = {{"N2H", Powerup::ColorHBomb}, {"N2V", Powerup::ColorVBomb},
                        {"N2B", Powerup::SimpleBomb}, {"N0W", Powerup::RainbowBomb},
                        {"N0L", Powerup::CandyChip},  {"N0D", Powerup::BringDownObject},
                        {"N0R", Powerup::Chameleon},  {"N0O", Powerup::OreoCracker},
                        {"N2X", Powerup::None}};
  for (const auto& c : cases) {
    MapBoardData board = Board(c.content);
    EXPECT_EQ(board.powerUps[0][0], static_cast<int>(c.power)) << c.content;
    // A letter with no power-up is dropped while the colour stays, so "N2X" comes back as "N2".
    EXPECT_EQ(CellRoundTrip(c.content), c.power == Powerup::None ? "N2" : c.content) << c.content;
  }
}

TEST(BoardText, CellsThatWriteBackAsRead) {
  // Each text is written back byte for byte from the record it reads into.
  const char* cells[] = {
      "R:G:DDL:B2:J",  // random chip, fixed-list generator, locked downward drop, rock candy, jelly
      "N3H:O1",        // yellow line bomb in a jail
      "O13.2:1",       // numbered chocolate 2, order 1
      "E:GS:DR",
      "R:DUL:RB24",
      "R:DL:MK",
      "R:RAIL3507",
      "R:RAIL35:SAFE",
      "R:TN3",
      "R:RBN05.2",
      "R:RBN12",
      "R:YARN.3",
      "R:YARN",
      "R:WH:WV",
      "O2.3",
      "O6:O6.4.2",  // a pastry bag keeps its two numbers
      "O6",
      "O8.G2.T1",
      "O11.4.H2",
      "N5:G:GS",  // both kinds of generator on one cell
      "0",
  };
  for (const char* cell : cells) EXPECT_EQ(CellRoundTrip(cell), cell) << cell;
  // These two need a goal that writes them; under the default Score goal "R:BDS" comes back as
  // "R".
  EXPECT_EQ(CellRoundTrip("R:BDS", GoalTarget::BringDown), "R:BDS");
  EXPECT_EQ(CellRoundTrip("R:BDE", GoalTarget::CollectCracker), "R:BDE");
}

TEST(BoardText, MarkerValues) {
  // One cell carries many markers, so each has to be read without disturbing the others. RAIL3507
  // splits into next cell (3, 5) and image 7, RBN05.2 into ribbon 5 and knot 2, RB42 into a 4 by 2
  // figure, and DRL into direction Right plus a lock.
  MapBoardData board =
      Board(CellsWith({{CellIndex(3, 2), "R:RAIL3507:RBN05.2:YARN.4:TN7:RB42:DRL:O6.3.2:B1"}}));
  EXPECT_TRUE(board.rail[3][2]);
  EXPECT_EQ(board.dicRailNextPosition.at(BoardPosition(3, 2)), BoardPosition(3, 5));
  EXPECT_EQ(board.railImage[3][2], 7);
  EXPECT_EQ(board.ribbon[3][2], 5);
  EXPECT_EQ(board.knot[3][2], 2);
  EXPECT_TRUE(board.yarn[3][2]);
  EXPECT_EQ(board.clothButton[3][2], 4);
  EXPECT_EQ(board.tunnel[3][2], 7);
  EXPECT_EQ(board.rescueGinerManSize[3][2], RescueGingerManSize::Size4x2);
  EXPECT_EQ(board.dropDirection[3][2], DropDirection::Right);
  EXPECT_TRUE(board.dropLock[3][2]);
  EXPECT_EQ(board.blocks[3][2], IBlockType::PastryBag);
  EXPECT_EQ(board.param1[3][2], 3);
  EXPECT_EQ(board.param2[3][2], 2);
  EXPECT_EQ(board.rockCandyTile[3][2], 1);
}

// Each line pairs a text with the different text it comes back as. A change to the reader or
// writer that alters one of these results changes what happens to stored boards.
TEST(BoardText, WhatTheFormatLoses) {
  EXPECT_EQ(CellRoundTrip("R:DD"), "R");              // unlocked Down writes nothing
  EXPECT_EQ(CellRoundTrip("N4:O4"), "O4");            // a crow is written alone
  EXPECT_EQ(CellRoundTrip("R:BDS"), "R");             // bring-down markers only for their goals
  EXPECT_EQ(CellRoundTrip("R:RBN05.12"), "R:RBN05");  // a knot above 9 does not read back
  EXPECT_EQ(CellRoundTrip("0:WH:J:B2"), "0");         // tiles of a hole are not read
  EXPECT_EQ(CellRoundTrip("N5D"), "N0D");             // colour forced for a bring-down object
  EXPECT_EQ(CellRoundTrip("R:RB33"), "R");            // no figure of that size
  // The unknown X falls back to Down but the lock is kept, and a locked Down is written, unlike
  // the plain one in the first case.
  EXPECT_EQ(CellRoundTrip("R:DXL"), "R:DDL");         // lock without a known direction
  // JUNK counts as J and SAFEST as SAFE, while GX and Q match nothing and vanish.
  EXPECT_EQ(CellRoundTrip("R:JUNK:GX:SAFEST:Q"), "R:J:SAFE");  // first-letter and prefix rules
}

TEST(BoardText, WriterForCellsTheReaderNeverMakes) {
  MapBoardData board;
  // This power-up has no letter in the output, so only the colour is written.
  board.powerUps[0][0] = static_cast<int>(Powerup::CrossBomb);
  board.chips[0][0] = 3;
  EXPECT_EQ(board.GetSlotInfoJsonFormat(0, 0, GoalTarget::Score), "N3");  // never the hole code "0"
  board.powerUps[1][0] = static_cast<int>(Powerup::ColorVBomb);
  // -1 is the empty chip, yet a power-up needs a colour figure in front of its letter, so 0 is
  // written.
  board.chips[1][0] = -1;
  EXPECT_EQ(board.GetSlotInfoJsonFormat(1, 0, GoalTarget::Score), "N0V");
  board.blocks[2][0] = IBlockType::Weed;  // no code: the chip is written instead
  board.chips[2][0] = 2;
  EXPECT_EQ(board.GetSlotInfoJsonFormat(2, 0, GoalTarget::Score), "N2");
  // The next cell lives in dicRailNextPosition, not in the flag, so setting one without the other
  // loses the rail on writing.
  board.rail[3][0] = true;  // a rail flag without a next cell cannot be written
  EXPECT_EQ(board.GetSlotInfoJsonFormat(3, 0, GoalTarget::Score), "R");
  // One step past either side of the grid gives an empty string, not a read outside the arrays.
  EXPECT_EQ(board.GetSlotInfoJsonFormat(9, 0, GoalTarget::Score), "");
  EXPECT_EQ(board.GetSlotInfoJsonFormat(-1, 4, GoalTarget::Score), "");
}

TEST_F(LevelTest, MalformedCellsAreSkipped) {
  // Mixes missing numbers, negative ones, one too large for a 32-bit int, bare separators and
  // bytes that are not valid UTF-8.
  const char* texts[] = {
      "N",          "N:RBN",    "O",        "O2.7",       "O13.9:x",
      "R:RAIL3",    "R:TN",     "R:RBN5",   "R:R",        "R:D",
      "R:O6.",      ":::",      ",,,,",     "R:RAIL-1-1", "R:RBN-1",
      "R:RAIL35-1", "R:YARN.x", "\xff\xfe", "N\x80",      "R:O6.99999999999.1",
  };
  for (const char* text : texts) {
    MapBoardData board = Board(text);
    // The first pass may drop or normalise parts, so the input itself is not compared. What was
    // written must then survive a second pass unchanged.
    std::string once = board.GetBoardJsonFormat(GoalTarget::Score);
    EXPECT_EQ(Board(once).GetBoardJsonFormat(GoalTarget::Score), once) << text;
  }
  MapBoardData negative = Board("R:RBN-1:RAIL35-1");
  // A negative number is not stored: both fields keep 0.
  EXPECT_EQ(negative.ribbon[0][0], 0);
  EXPECT_EQ(negative.railImage[0][0], 0);
  EXPECT_TRUE(Logged("without a colour digit") || Logged("unknown block code"));
}

TEST_F(LevelTest, MoreThan81CellsIgnoresTheRest) {
  // The three extra cells are holes, so (8, 8) would stop being a slot if one of them overwrote
  // the last cell.
  MapBoardData board = Board(Cells("R") + ",0,0,0");
  EXPECT_TRUE(board.GetSlot(8, 8));
  EXPECT_TRUE(Logged("more than 81 cells"));
}

TEST(BoardText, AbsentField) {
  for (const char* text : {"", "NULL"}) {
    MapBoardData board = Board(text);
    EXPECT_EQ(board, MapBoardData()) << text;
  }
  EXPECT_FALSE(Board("null").slots[0][0] == false);  // only the upper-case word means absent
}

TEST(BoardText, LookupsOutsideTheGrid) {
  MapBoardData board = Board(Cells("N2"));
  // Code that walks along a line, such as ColourRun in episode_content_test.cpp, relies on getting
  // false here to stop at the edge.
  EXPECT_FALSE(board.GetSlot(-1, 0));
  EXPECT_FALSE(board.GetSlot(0, 9));
  // 0 is also the value of a random chip, so GetChip alone cannot tell a caller that the cell is
  // outside; GetSlot can.
  EXPECT_EQ(board.GetChip(9, 0), 0);
  EXPECT_EQ(board.GetChip(4, 4), 2);
  EXPECT_EQ(MapBoardData::GetChipDig(0, 0), 0);  // no current level
}

}  // namespace
}  // namespace plumvale
