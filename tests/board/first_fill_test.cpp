/*
 * Checks two steps of board setup: filling the cells with their first colours and centring the
 * occupied cells. The fill tests mark holes, blockers and fixed chips in a grid and pass in the
 * colour source as a function, which lets them seed, count or script the draws. Weights become a
 * list with one entry per unit, and a uniform pick from it gives the weighted draw. The centring
 * tests turn empty edge rows and columns into half-cell shifts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "board/board_geometry.h"
#include "board/first_fill.h"

namespace plumvale {
namespace {

// Sets only the slots; the chips keep their default, which the fill replaces with drawn colours.
FirstFillGrid OpenGrid() {
  FirstFillGrid g;
  for (auto& column : g.slots) column.fill(true);
  return g;
}

// The closure holds references, so list and rng must outlive it. The list must not be empty:
// size() - 1 would wrap round to a huge bound.
ColorDraw DrawFrom(const std::vector<int>& list, std::mt19937& rng) {
  return [&list, &rng]() {
    std::uniform_int_distribution<size_t> pick(0, list.size() - 1);
    return list[pick(rng)];
  };
}

// Looking only right and up from a cell is enough, because the scan also visits the leftmost or
// lowest cell of a line and the lower left cell of a square.
bool HasReadyLineOrSquare(const FirstFillGrid& g) {
  auto at = [&](int x, int y) { return g.chips[static_cast<size_t>(x)][static_cast<size_t>(y)]; };
  for (int x = 0; x < g.width; ++x) {
    for (int y = 0; y < g.height; ++y) {
      const int c = at(x, y);
      if (c < 0) continue;
      if (x + 2 < g.width && at(x + 1, y) == c && at(x + 2, y) == c) return true;
      if (y + 2 < g.height && at(x, y + 1) == c && at(x, y + 2) == c) return true;
      if (x + 1 < g.width && y + 1 < g.height && at(x + 1, y) == c && at(x, y + 1) == c &&
          at(x + 1, y + 1) == c) {
        return true;
      }
    }
  }
  return false;
}

TEST(DrawList, WeightsExpandInIndexOrder) {
  const int weights[] = {25, 25, 25, 25, 0, 0};
  const std::vector<int> list = GenerateRandomList(weights);
  ASSERT_EQ(list.size(), 100u);
  EXPECT_EQ(list[0], 0);
  EXPECT_EQ(list[25], 1);
  EXPECT_EQ(list[99], 3);
  EXPECT_EQ(CountPositiveWeights(weights), 4);
  const int none[] = {0, -3, 0, 0, 0, 0};
  EXPECT_TRUE(GenerateRandomList(none).empty());
  EXPECT_EQ(CountPositiveWeights(none), 0);
}

TEST(FirstFill, NoReadyLineOrSquareOverSeeds) {
  const int weights[] = {25, 25, 25, 25, 0, 0};
  const std::vector<int> list = GenerateRandomList(weights);
  for (unsigned seed = 1; seed <= 40; ++seed) {
    std::mt19937 rng(seed);
    FirstFillGrid g = OpenGrid();
    FirstChipGeneration(g, DrawFrom(list, rng));
    EXPECT_FALSE(HasReadyLineOrSquare(g)) << "seed " << seed;
    for (const auto& column : g.chips) {
      for (int c : column) {
        EXPECT_GE(c, 0);
        EXPECT_LE(c, 3);  // colours 4 and 5 have no weight
      }
    }
  }
}

TEST(FirstFill, OneColourTerminatesWithReadyLines) {
  const int weights[] = {0, 0, 10, 0, 0, 0};
  const std::vector<int> list = GenerateRandomList(weights);
  std::mt19937 rng(7);
  int draws = 0;
  FirstFillGrid g = OpenGrid();
  auto base = DrawFrom(list, rng);
  FirstChipGeneration(g, [&]() {
    ++draws;
    return base();
  });
  EXPECT_TRUE(HasReadyLineOrSquare(g));
  for (const auto& column : g.chips) {
    for (int c : column) EXPECT_EQ(c, 2);
  }
  // With one colour a redraw can never differ, so the limit has to end the search: at most one
  // first draw plus MAX_FIRST_FILL_REDRAWS for each of the 81 cells.
  EXPECT_LE(draws, 81 * (MAX_FIRST_FILL_REDRAWS + 1));
}

TEST(FirstFill, CellRulesOfThePasses) {
  const int weights[] = {10, 10, 10, 10, 10, 10};
  const std::vector<int> list = GenerateRandomList(weights);
  std::mt19937 rng(3);
  FirstFillGrid g = OpenGrid();
  g.slots[0][0] = false;  // hole
  g.chips[1][0] = -1;     // empty mark under a jail: gets a colour
  g.blocks[1][0] = 1;
  g.blocks[2][0] = 9;   // a cracker-like blocker holds no chip
  g.blocks[3][0] = 72;  // first numbered chocolate of colour 3
  g.inOrder[3][0] = 1;
  g.blocks[4][0] = 72;  // a later one stays empty
  g.inOrder[4][0] = 2;
  g.chips[5][0] = 5;  // fixed colour 4 (code 5)
  g.chips[6][0] = 9;  // kept as it stands
  FirstChipGeneration(g, DrawFrom(list, rng));
  EXPECT_EQ(g.chips[0][0], -1);
  EXPECT_GE(g.chips[1][0], 0);
  EXPECT_EQ(g.chips[2][0], -1);
  // Codes set before the fill count colours from 1, the result counts from 0: chocolate colour 3
  // becomes 2 and fixed code 5 becomes 4.
  EXPECT_EQ(g.chips[3][0], 2);
  EXPECT_EQ(g.chips[4][0], -1);
  EXPECT_EQ(g.chips[5][0], 4);
  EXPECT_EQ(g.chips[6][0], 9);
}

TEST(FirstFill, FixedColourAboveIsAvoided) {
  // Two fixed reds above the cell: a drawn red there would complete a column.
  int redDraws = 0;
  FirstFillGrid g = OpenGrid();
  g.chips[0][1] = 1;
  g.chips[0][2] = 1;
  std::vector<int> order = {0, 0, 1};
  size_t next = 0;
  // Only the single-cell step runs here, so values are still codes: the fixed reds are 1, and
  // drawn colour 1 is stored as 2. The two drawn 0s are refused, which gives redDraws 2.
  NewRandomChipFirstGeneration(g, 0, 0, true, [&]() {
    // Repeats the last entry if more draws are asked for than scripted.
    const int c = order[std::min(next, order.size() - 1)];
    ++next;
    redDraws += c == 0;
    return c;
  });
  EXPECT_EQ(g.chips[0][0], 2);
  EXPECT_EQ(redDraws, 2);
}

TEST(BoardCentring, EdgeColumnsAndCellCount) {
  using Grid = std::array<std::array<bool, 9>, 9>;
  auto full = [] {
    Grid g{};
    for (auto& c : g) c.fill(true);
    return g;
  };

  Grid g = full();
  BoardGeometry::Centring c = BoardGeometry::CentreSlotGroup(g, 9, 9);
  EXPECT_EQ(c.cellCount, 81);
  EXPECT_FLOAT_EQ(c.dx, 0.0f);
  EXPECT_FLOAT_EQ(c.dy, 0.0f);

  g[0].fill(false);  // empty left column: the cells lean right, the group moves left
  c = BoardGeometry::CentreSlotGroup(g, 9, 9);
  EXPECT_EQ(c.emptyLeft, 1);
  EXPECT_EQ(c.emptyRight, 0);
  // Half a cell per surplus empty column: (0 right - 1 left) * 34 = -34. Below, LocalX(1) +
  // LocalX(8) is -204 + 272 = 68, which twice the shift cancels.
  EXPECT_FLOAT_EQ(c.dx, -34.0f);
  EXPECT_FLOAT_EQ(c.dy, 0.0f);  // every row still has cells
  // The occupied columns 1..8 now sit centred on the board position.
  EXPECT_FLOAT_EQ(BoardGeometry::LocalX(1, 9) + BoardGeometry::LocalX(8, 9) + 2 * c.dx, 0.0f);

  g = full();
  g[8].fill(false);
  c = BoardGeometry::CentreSlotGroup(g, 9, 9);
  EXPECT_FLOAT_EQ(c.dx, 34.0f);
  EXPECT_FLOAT_EQ(BoardGeometry::LocalX(0, 9) + BoardGeometry::LocalX(7, 9) + 2 * c.dx, 0.0f);

  g[0].fill(false);  // one empty column each side: already centred
  c = BoardGeometry::CentreSlotGroup(g, 9, 9);
  EXPECT_FLOAT_EQ(c.dx, 0.0f);
  EXPECT_FLOAT_EQ(c.dy, 0.0f);

  g = full();
  for (auto& column : g) column[8] = false;  // a 9 x 8 board: the top row is empty
  c = BoardGeometry::CentreSlotGroup(g, 9, 9);
  EXPECT_EQ(c.emptyTop, 1);
  EXPECT_FLOAT_EQ(c.dy, 34.0f);
  EXPECT_FLOAT_EQ(BoardGeometry::LocalY(0, 9) + BoardGeometry::LocalY(7, 9) + 2 * c.dy, 0.0f);
  for (auto& column : g) column[0] = false;  // and the bottom row
  c = BoardGeometry::CentreSlotGroup(g, 9, 9);
  EXPECT_FLOAT_EQ(c.dy, 0.0f);

  Grid empty{};
  c = BoardGeometry::CentreSlotGroup(empty, 9, 9);
  EXPECT_EQ(c.emptyLeft, 9);
  EXPECT_EQ(c.emptyRight, 9);
  // Both sides count nine empty columns, so their difference and the shift are 0.
  EXPECT_FLOAT_EQ(c.dx, 0.0f);
}

TEST(BoardCentring, LatticeAndKeys) {
  EXPECT_FLOAT_EQ(BoardGeometry::LocalX(0, 9), -272.0f);
  EXPECT_FLOAT_EQ(BoardGeometry::LocalX(8, 9), 272.0f);
  EXPECT_FLOAT_EQ(BoardGeometry::LocalY(4, 9), 0.0f);
  EXPECT_EQ(BoardGeometry::Key(0, 0), 0);
  EXPECT_EQ(BoardGeometry::Key(1, 0), 9);
  EXPECT_EQ(BoardGeometry::Key(8, 8), 80);
  // The key is x * 9 + y, here 2 * 9 + 5 = 23. On a 9 x 9 board that runs from 0 to 80 without
  // repeats.
  EXPECT_EQ(BoardGeometry::Key(2, 5), 23);
}

}  // namespace
}  // namespace plumvale
