/*
 * Builds boards from level data and checks what stands afterwards: the slot registry, the links
 * between neighbours, walls, the first fill of chips and the level counters. A test edits the
 * level first, hands it to Build, then looks at the result through Board, Game or Data. Right
 * after Build the chips still count as moving, so checks on a board at rest step the app until it
 * settles.
 */
#include <gtest/gtest.h>

#include "board/board_geometry.h"
#include "board/slot.h"
#include "board/slot_for_chip.h"
#include "board/wall.h"
#include "pieces/chip.h"
#include "pieces/simple_chip.h"
#include "support/board_fixture.h"
#include "support/log_capture.h"

namespace plumvale {
namespace {

using test::BoardTest;

class BoardBuild : public BoardTest {};

// Looks only right and up from each cell, which is enough because every line or square is met at
// its lowest, leftmost cell. Cells with a negative value hold no colour to match and are skipped,
// so holes next to each other are not taken for a line.
bool HasReadyLineOrSquare(const MapBoardData& d) {
  auto at = [&](int x, int y) { return d.chips[x][y]; };
  for (int x = 0; x < 9; ++x) {
    for (int y = 0; y < 9; ++y) {
      const int c = at(x, y);
      if (c < 0) continue;
      if (x + 2 < 9 && at(x + 1, y) == c && at(x + 2, y) == c) return true;
      if (y + 2 < 9 && at(x, y + 1) == c && at(x, y + 2) == c) return true;
      if (x + 1 < 9 && y + 1 < 9 && at(x + 1, y) == c && at(x, y + 1) == c && at(x + 1, y + 1) == c)
        return true;
    }
  }
  return false;
}

TEST_F(BoardBuild, RegistryKeysNamesAndPositions) {
  auto level = OpenLevel();
  level->listBoardData[0].slots[2][5] = false;  // a hole
  ASSERT_TRUE(Build(level));
  // 81 cells less the one hole; the hole gets no entry at all rather than a null one.
  EXPECT_EQ(Board().slots.size(), 80u);
  for (int x = 0; x < 9; ++x) {
    for (int y = 0; y < 9; ++y) {
      Slot* s = Board().GetSlot(x, y);
      if (x == 2 && y == 5) {
        EXPECT_EQ(s, nullptr);
        EXPECT_EQ(Board().slots.count(BoardGeometry::Key(2, 5)), 0u);
        continue;
      }
      ASSERT_NE(s, nullptr) << x << "," << y;
      // The key is y + x * 9, so cell (2, 5) would be 23.
      EXPECT_EQ(Board().slots.at(y + x * 9).Get(), s);
      EXPECT_EQ(s->x, x);
      EXPECT_EQ(s->y, y);
      EXPECT_EQ(s->GetGameObject()->GetName(),
                "Slot_" + std::to_string(x) + "x" + std::to_string(y));
      const platform::Vec3 p = s->GetTransform().Position();
      const platform::Vec3 expected = Board().GetSlotPosition(x, y);
      EXPECT_FLOAT_EQ(p.x, expected.x);
      EXPECT_FLOAT_EQ(p.y, expected.y);
    }
  }
  // A hole inside the board moves nothing.
  EXPECT_FLOAT_EQ(Board().slotGroup->GetTransform().Position().y, 0.0f);
  // Neighbouring cells stand 68 apart, and since column 4 is at x = 0, column 0 is at -272.
  EXPECT_FLOAT_EQ(Board().GetSlotPosition(1, 0).x - Board().GetSlotPosition(0, 0).x, 68.0f);
  EXPECT_FLOAT_EQ(Board().GetSlotPosition(0, 1).y - Board().GetSlotPosition(0, 0).y, 68.0f);
  EXPECT_FLOAT_EQ(Board().GetSlotPosition(4, 4).x, 0.0f);
  EXPECT_EQ(Board().GetSlot(-1, 0), nullptr);
  EXPECT_EQ(Board().GetSlot(9, 0), nullptr);
  // The cell above (2, 4) is the hole (2, 5), so the link is null although the coordinates are on
  // the board.
  EXPECT_EQ(Board().GetNearSlot(2, 4, Side::Top), nullptr);
  EXPECT_EQ(Board().GetNearSlot(2, 4, Side::Bottom), Board().GetSlot(2, 3));
}

TEST_F(BoardBuild, NeighboursAndDropFrame) {
  auto level = OpenLevel();
  // Dropping right turns the cell's drop frame: down is x + 1, up is x - 1, left is y - 1 and
  // right is y + 1. Plain sides such as TopLeft do not turn.
  level->listBoardData[0].dropDirection[4][4] = DropDirection::Right;
  ASSERT_TRUE(Build(level));
  Slot* c = Board().GetSlot(4, 4);
  EXPECT_EQ((*c)[Side::TopLeft], Board().GetSlot(3, 5));
  EXPECT_EQ(c->GetNearSlotDropDown(), Board().GetSlot(5, 4));
  EXPECT_EQ(c->GetNearSlotDropUp(), Board().GetSlot(3, 4));
  EXPECT_EQ(c->GetNearSlotDropLeft(), Board().GetSlot(4, 3));
  EXPECT_EQ(c->GetNearSlotDropDownLeft(), Board().GetSlot(5, 3));
  EXPECT_EQ(c->GetNearSlotDropDownRight(), Board().GetSlot(5, 5));
  EXPECT_EQ(c->GetSideSlotHead(), Side::Left);
  Slot* corner = Board().GetSlot(0, 0);
  EXPECT_EQ(corner->GetNearSlotDropDown(), nullptr);
  EXPECT_EQ(corner->GetNearSlotDropUp(), Board().GetSlot(0, 1));
  // (3, 4) drops right into (4, 4): that is the feeder of (4, 4).
  level->listBoardData[0].dropDirection[3][4] = DropDirection::Right;
  Board().GetSlot(3, 4)->SetDropDirection(DropDirection::Right);
  // (4, 5) still has the default downward direction and so drops into (4, 4) too; with two feeders
  // the order of sides decides.
  EXPECT_EQ(c->GetNearSlotDropHead(), Board().GetSlot(4, 5));  // Top comes first in the order
}

TEST_F(BoardBuild, WallsCutLinksBothWaysAndTheirDiagonals) {
  auto level = OpenLevel();
  MapBoardData& d = level->listBoardData[0];
  // This wall stands between (0, 4) and (0, 5), and the next one between (3, 3) and (4, 3).
  d.wallsH[0][4] = true;
  d.wallsV[3][3] = true;
  d.slots[7][0] = false;
  d.wallsV[6][0] = true;  // towards a hole: no wall stands
  ASSERT_TRUE(Build(level));
  auto at = [&](int x, int y) { return Board().GetSlot(x, y); };
  EXPECT_EQ((*at(0, 4))[Side::Top], nullptr);
  EXPECT_EQ((*at(0, 5))[Side::Bottom], nullptr);
  // Of the two diagonals beside the wall, the one from the lower cell (0, 4) to (1, 5) is cut,
  // from both ends.
  EXPECT_EQ((*at(0, 4))[Side::TopRight], nullptr);
  EXPECT_EQ((*at(1, 5))[Side::BottomLeft], nullptr);
  EXPECT_TRUE(at(0, 4)->wallMask[static_cast<size_t>(Side::Top)]);
  EXPECT_EQ((*at(1, 4))[Side::TopLeft], at(0, 5));  // the other diagonal stays

  EXPECT_EQ((*at(3, 3))[Side::Right], nullptr);
  EXPECT_EQ((*at(4, 3))[Side::Left], nullptr);
  // For the vertical wall both diagonals that reach the right cell (4, 3) from column 3 are cut,
  // while (3, 3) keeps its link to (4, 4).
  EXPECT_EQ((*at(3, 4))[Side::BottomRight], nullptr);
  EXPECT_EQ((*at(4, 3))[Side::TopLeft], nullptr);
  EXPECT_EQ((*at(3, 2))[Side::TopRight], nullptr);
  EXPECT_EQ((*at(4, 3))[Side::BottomLeft], nullptr);
  EXPECT_EQ((*at(4, 4))[Side::BottomLeft], at(3, 3));
  EXPECT_EQ((*at(3, 3))[Side::TopRight], at(4, 4));

  // All three flags leave a list entry, but the wall towards the hole is gone after one frame and
  // its reference then tests false, leaving two.
  ASSERT_EQ(Board().listWall.size(), 3u);
  app.StepFrames(1);
  int standing = 0;
  for (auto& w : Board().listWall) standing += w ? 1 : 0;
  EXPECT_EQ(standing, 2);
  EXPECT_NE((*at(6, 0))[Side::Top], nullptr);
}

TEST_F(BoardBuild, DropWallsMarkBothCellsOrClearTheFlag) {
  auto level = OpenLevel();
  MapBoardData& d = level->listBoardData[0];
  d.dropWallsH[2][2] = true;
  d.dropWallsH[2][8] = true;  // top row: nothing above
  d.dropWallsV[8][1] = true;  // right column
  ASSERT_TRUE(Build(level));
  EXPECT_TRUE(Board().GetSlot(2, 2)->dropWallMask[static_cast<size_t>(Side::Top)]);
  EXPECT_TRUE(Board().GetSlot(2, 3)->dropWallMask[static_cast<size_t>(Side::Bottom)]);
  EXPECT_TRUE(Board().GetSlot(2, 3)->IsExistDropWall());
  EXPECT_NE((*Board().GetSlot(2, 2))[Side::Top],
            nullptr);  // chips see through, only the drop stops
  // A drop wall needs a cell on both sides. At the top row and the right column there is none, so
  // Build clears the flag in the board data itself.
  EXPECT_FALSE(Data().dropWallsH[2][8]);
  EXPECT_FALSE(Data().dropWallsV[8][1]);
}

TEST_F(BoardBuild, FirstFillHasNoReadyMatchOverSeeds) {
  // Several seeds are tried because one lucky fill would prove little; each builds over the board
  // of the seed before.
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    auto level = OpenLevel();
    level->listBoardData[0].slots[4][4] = false;
    ASSERT_TRUE(Build(level, seed));
    EXPECT_FALSE(HasReadyLineOrSquare(Data())) << "seed " << seed;
    int chips = 0;
    for (int x = 0; x < 9; ++x) {
      for (int y = 0; y < 9; ++y) {
        Slot* s = Board().GetSlot(x, y);
        if (s == nullptr) continue;
        Chip* c = s->GetChip();
        ASSERT_NE(c, nullptr);
        // The chip that stands and the colour noted in the board data must agree, since the match
        // check above reads only the data.
        EXPECT_EQ(c->id, Data().chips[x][y]);
        EXPECT_EQ(c->parentSlot.Get(), s->slotForChip);
        EXPECT_EQ(c->GetGameObject()->GetName(), std::string("Chip_") + Board().chipTypes[c->id]);
        ++chips;
      }
    }
    EXPECT_EQ(chips, 80);
    app.StepFrames(2);
  }
}

TEST_F(BoardBuild, OneColourBoardStillFills) {
  auto level = OpenLevel();
  // Only colour 4 has any weight, so a fill without ready matches is impossible; the build must
  // accept them instead of searching forever.
  level->listBoardData[0].dropBlockProb = {0, 0, 0, 0, 7, 0};
  ASSERT_TRUE(Build(level));
  for (int x = 0; x < 9; ++x) {
    for (int y = 0; y < 9; ++y) EXPECT_EQ(Data().chips[x][y], 4);
  }
}

TEST_F(BoardBuild, LevelWithoutColourIsRefused) {
  test::LogCapture log;
  auto level = OpenLevel();
  level->listBoardData[0].dropBlockProb = {0, 0, 0, 0, 0, 0};
  EXPECT_FALSE(Build(level));
  ASSERT_FALSE(log.errors.empty());
  EXPECT_NE(log.errors.back().find("refused"), std::string::npos);
}

TEST_F(BoardBuild, ARefusedBoardLeavesTheStandingOneWhole) {
  auto level = OpenLevel();
  // Generators along the top row let the board refill, which the end of the test relies on.
  for (int x = 0; x < 9; ++x) level->listBoardData[0].AddGeneratorDropList(BoardPosition(x, 8));
  ASSERT_TRUE(Build(level));
  ASSERT_TRUE(StepUntilSettled(50));
  Slot* corner = Board().GetSlot(0, 0);
  test::LogCapture log;
  auto colourless = OpenLevel();
  colourless->listBoardData[0].dropBlockProb = {0, 0, 0, 0, 0, 0};
  EXPECT_FALSE(Build(colourless));
  EXPECT_TRUE(log.Contains("refused"));
  app.StepFrames(3);
  ASSERT_NE(Board().boardData, nullptr);
  // The same slot pointer shows that the refused build neither tore down nor rebuilt the standing
  // cells.
  EXPECT_EQ(Board().GetSlot(0, 0), corner);
  // The old board still plays: an emptied top cell refills.
  Board().GetSlot(4, 8)->GetChip()->HideChip(false);
  // These frames let the refill begin before the wait for a settled board.
  app.StepFrames(2);
  ASSERT_TRUE(StepUntilSettled(100));
  EXPECT_NE(Board().GetSlot(4, 8)->GetChip(), nullptr);
}

TEST_F(BoardBuild, EmptyEdgeColumnsAreCentred) {
  auto level = OpenLevel();
  for (int y = 0; y < 9; ++y) level->listBoardData[0].slots[0][y] = false;
  ASSERT_TRUE(Build(level));
  const float left = Board().GetSlotPosition(1, 0).x;
  const float right = Board().GetSlotPosition(8, 0).x;
  // Columns 1 to 8 span 7 * 68 = 476, so centred they run from -238 to 238 and the two ends sum to
  // zero. The same holds below for rows 0 to 7.
  EXPECT_FLOAT_EQ(left + right, 0.0f);
  for (int x = 0; x < 9; ++x) level->listBoardData[0].slots[x][8] = false;
  ASSERT_TRUE(Build(level));
  EXPECT_FLOAT_EQ(Board().GetSlotPosition(4, 0).y + Board().GetSlotPosition(4, 7).y, 0.0f);
}

TEST_F(BoardBuild, FirstSubBoardResetsTheLevelCounters) {
  auto level = OpenLevel();
  level->moveCount = 23;
  // Stale values are planted first, so the checks after Build show a real reset and not untouched
  // defaults.
  Game().eventCount = 40;
  Game().SetScore(999);
  ASSERT_TRUE(Build(level));
  EXPECT_EQ(Game().eventCount, 1);
  EXPECT_EQ(Game().Score(), 0);
  EXPECT_EQ(Game().MoveCount(), 23);
  EXPECT_TRUE(Game().isPlaying);
  // Every chip counts itself as moving until it lands.
  EXPECT_EQ(Game().gravity, 80 + 1);
  ASSERT_TRUE(StepUntilSettled(20));
  // Back at zero, every chip has given up its count exactly once; a missed or doubled one would
  // leave a remainder.
  EXPECT_EQ(Game().gravity, 0);
  EXPECT_EQ(Game().matching, 0);
}

}  // namespace
}  // namespace plumvale
