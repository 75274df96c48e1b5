#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace plumvale {

// The chip codes of one sub-board while its first fill runs, with the few grids the
// fill reads. Kept apart from the level record so the fill can be driven and tested
// on its own; the sub-board copies its grids in and the codes back out.
struct FirstFillGrid {
  static constexpr int SIZE = 9;
  template <typename T>
  using Grid = std::array<std::array<T, SIZE>, SIZE>;  // [x][y]

  int width = SIZE;
  int height = SIZE;
  Grid<int32_t> chips{};  // -1 none, 0 to draw, 1..6 fixed colour + 1, 9/10 kept
  Grid<bool> slots{};
  Grid<int32_t> blocks{};  // block kind values
  Grid<int32_t> inOrder{};

  // A code outside the grid reads 0, which no pattern ever matches.
  int32_t Code(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    return chips[static_cast<size_t>(x)][static_cast<size_t>(y)];
  }
};

// Draws a colour 0..5 for one cell.
using ColorDraw = std::function<int()>;

// Index i appears weight[i] times; weights of 0 or less add nothing. Weights summing to more
// than MAX_DRAW_LIST are scaled down in proportion (each positive one to at least 1).
constexpr int64_t MAX_DRAW_LIST = 100000;
std::vector<int> GenerateRandomList(std::span<const int> objProb);

// The number of weights above 0.
int CountPositiveWeights(std::span<const int> objProb);

// Redraws a cell while it would complete a line of three or a 2x2 square, at most
// MAX_FIRST_FILL_REDRAWS times; the colour last drawn then stays.
constexpr int MAX_FIRST_FILL_REDRAWS = 100;
void NewRandomChipFirstGeneration(FirstFillGrid& grid, int x, int y, bool unmatching,
                                  const ColorDraw& draw);

// The three passes of the first fill: which cells take a chip, draw the open ones,
// then turn codes into colour ids.
void FirstChipGeneration(FirstFillGrid& grid, const ColorDraw& draw);

}  // namespace plumvale
