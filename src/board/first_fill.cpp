/*
 * Gives a board its starting chips at random while avoiding ready-made lines and squares.
 * FirstChipGeneration works on codes of colour + 1, so that 0 can mean a cell still to draw, and
 * hands each such cell to NewRandomChipFirstGeneration. GenerateRandomList is the separate step
 * that turns weights into a list for uniform picks.
 */
#include "board/first_fill.h"

#include <algorithm>
#include <string>

#include "level/level_log.h"

namespace plumvale {

namespace {
constexpr int32_t BLOCK_NONE = 0;
constexpr int32_t BLOCK_CHOCOLATE_JAIL = 1;
constexpr int32_t BLOCK_GREEN_SLIME_CHILD = 37;
constexpr int32_t BLOCK_NUMBER_CHOCOLATE = 69;
constexpr int32_t BLOCK_NUMBER_CHOCOLATE_6 = 75;

struct Offset {
  int dx;
  int dy;
};

// Cells that would share the drawn colour; tested in this order.
constexpr Offset PATTERNS[10][3] = {
    {{0, 1}, {0, 2}, {0, 0}},      // line upward
    {{1, 0}, {2, 0}, {0, 0}},      // line to the right
    {{0, -1}, {0, -2}, {0, 0}},    // line downward
    {{-1, 0}, {-2, 0}, {0, 0}},    // line to the left
    {{-1, 0}, {1, 0}, {0, 0}},     // middle of a row
    {{0, -1}, {0, 1}, {0, 0}},     // middle of a column
    {{-1, 1}, {0, 1}, {-1, 0}},    // square up-left
    {{0, 1}, {1, 1}, {1, 0}},      // square up-right
    {{-1, 0}, {-1, -1}, {0, -1}},  // square down-left
    {{0, -1}, {1, -1}, {1, 0}},    // square down-right
};
// How many offsets of each row are read: two for a line, three for a square. The third {0, 0} of a
// line is filler.
constexpr int PATTERN_CELLS[10] = {2, 2, 2, 2, 2, 2, 3, 3, 3, 3};

// Cells still to draw hold 0 and cells without a chip -1, so for a c of 1 or more only neighbours
// with a settled code can match.
bool AnyPatternHolds(const FirstFillGrid& g, int x, int y, int32_t c) {
  for (int p = 0; p < 10; ++p) {
    bool holds = true;
    for (int i = 0; i < PATTERN_CELLS[p] && holds; ++i) {
      holds = g.Code(x + PATTERNS[p][i].dx, y + PATTERNS[p][i].dy) == c;
    }
    if (holds) return true;
  }
  return false;
}
}  // namespace

std::vector<int> GenerateRandomList(std::span<const int> objProb) {
  int64_t total = 0;
  for (int w : objProb) total += w > 0 ? w : 0;
  // The list holds one entry per unit of weight: weights from outside that would make it
  // longer than MAX_DRAW_LIST are scaled down to that length, keeping their shares.
  const bool scaled = total > MAX_DRAW_LIST;
  if (scaled) {
    LevelLog("draw weights sum to " + std::to_string(total) + ", more than " +
             std::to_string(MAX_DRAW_LIST) + "; scaled down to that many draws");
  }
  std::vector<int> list;
  for (size_t i = 0; i < objProb.size(); ++i) {
    int64_t n = objProb[i] > 0 ? objProb[i] : 0;
    // Adding total / 2 rounds to the nearest count. Weights {1, 299999} give 0, raised to 1, and
    // 100000, so the list can end slightly above MAX_DRAW_LIST.
    if (scaled && n > 0) n = std::max<int64_t>(1, (n * MAX_DRAW_LIST + total / 2) / total);
    list.insert(list.end(), static_cast<size_t>(n), static_cast<int>(i));
  }
  return list;
}

int CountPositiveWeights(std::span<const int> objProb) {
  int count = 0;
  for (int w : objProb) count += w > 0 ? 1 : 0;
  return count;
}

void NewRandomChipFirstGeneration(FirstFillGrid& grid, int x, int y, bool unmatching,
                                  const ColorDraw& draw) {
  auto& cell = grid.chips[static_cast<size_t>(x)][static_cast<size_t>(y)];
  cell = draw() + 1;
  if (!unmatching) return;
  for (int redraws = 0; redraws < MAX_FIRST_FILL_REDRAWS && AnyPatternHolds(grid, x, y, cell);
       ++redraws) {
    cell = draw() + 1;
  }
}

void FirstChipGeneration(FirstFillGrid& grid, const ColorDraw& draw) {
  for (int x = 0; x < grid.width; ++x) {
    for (int y = 0; y < grid.height; ++y) {
      const size_t ux = static_cast<size_t>(x), uy = static_cast<size_t>(y);
      const int32_t block = grid.blocks[ux][uy];
      int32_t& code = grid.chips[ux][uy];
      const bool holdsChip = block == BLOCK_CHOCOLATE_JAIL || block == BLOCK_GREEN_SLIME_CHILD;
      if (!grid.slots[ux][uy] || (block != BLOCK_NONE && !holdsChip)) code = -1;
      if (holdsChip && code == -1) code = 0;
      // The block itself names the colour and overrides the -1 set above: kind 72 gives code 3,
      // which ends as colour id 2, while kind 69 gives 0 and is drawn.
      if (block >= BLOCK_NUMBER_CHOCOLATE && block <= BLOCK_NUMBER_CHOCOLATE_6 &&
          grid.inOrder[ux][uy] == 1) {
        code = block - BLOCK_NUMBER_CHOCOLATE;
      }
    }
  }
  // Drawing waits until the first pass has settled every code, so fixed colours in cells not yet
  // visited also count in the pattern test.
  for (int x = 0; x < grid.width; ++x) {
    for (int y = 0; y < grid.height; ++y) {
      if (grid.chips[static_cast<size_t>(x)][static_cast<size_t>(y)] == 0) {
        NewRandomChipFirstGeneration(grid, x, y, true, draw);
      }
    }
  }
  // This has to come last: once codes are lowered, 0 is a colour and no longer marks an open cell.
  for (int x = 0; x < grid.width; ++x) {
    for (int y = 0; y < grid.height; ++y) {
      int32_t& code = grid.chips[static_cast<size_t>(x)][static_cast<size_t>(y)];
      if (code >= 1 && code != 9 && code != 10) code -= 1;
    }
  }
}

}  // namespace plumvale
