#pragma once
// Every per-cell grid of the level data is 9 by 9 and indexed [x][y]: x the column from the left,
// y the row from the bottom.

#include <array>
#include <vector>

namespace plumvale {

inline constexpr int LEVEL_GRID_SIZE = 9;

template <typename T>
using LevelGrid = std::array<std::array<T, LEVEL_GRID_SIZE>, LEVEL_GRID_SIZE>;

template <typename T>
constexpr LevelGrid<T> MakeLevelGrid(T value) {
  LevelGrid<T> grid{};
  for (auto& column : grid) column.fill(value);
  return grid;
}

// The stitched grids of a digging level: widthDig columns of heightDig cells, indexed [x][y].
template <typename T>
using DigGrid = std::vector<std::vector<T>>;

inline constexpr bool InLevelGrid(int x, int y) {
  return x >= 0 && x < LEVEL_GRID_SIZE && y >= 0 && y < LEVEL_GRID_SIZE;
}

}  // namespace plumvale
