// The cells a straight pointer path crosses on the editor's grid, in the order it enters them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/map_tool_board_input.h"

namespace editortest {
namespace {

using quillon::gw::maptool::MapToolBoardInput;

// Joins the path's cells into one string, so a single comparison catches a missing cell, an extra
// one, a repeated one and a wrong order.
std::string Walk(platform::Vec2 from, platform::Vec2 to) {
  std::string out;
  for (const auto& cell : MapToolBoardInput::CellsOnPath(from, to))
    out += (out.empty() ? "" : " ") + std::to_string(cell.x) + "," + std::to_string(cell.y);
  return out;
}

TEST(MapToolBoardInputPath, EveryCellOnThePathInTheOrderItIsEntered) {
  struct Case {
    const char* name;
    platform::Vec2 from, to;
    const char* cells;
  };
  // A cell reaches half a unit around its whole coordinates, so x 2.6 is already cell 3 and y -0.2
  // is still cell 0. Beside a corner the nearer edge counts: from (0, 0.1) to (1, 1.1), y reaches
  // 0.5 at x 0.4, so 0,1 comes before 1,1.
  const Case cases[] = {
      {"within one cell", {2.1f, 3.0f}, {2.4f, 3.4f}, "2,3"},
      {"to the next cell", {2.0f, 3.0f}, {2.6f, 3.0f}, "2,3 3,3"},
      {"leftwards over four", {5.0f, 1.0f}, {1.0f, 1.0f}, "5,1 4,1 3,1 2,1 1,1"},
      {"downwards", {0.0f, 2.0f}, {0.0f, -0.2f}, "0,2 0,1 0,0"},
      {"through the corners", {0.0f, 0.0f}, {3.0f, 3.0f}, "0,0 1,1 2,2 3,3"},
      {"backwards through the corners", {3.0f, 0.0f}, {0.0f, 3.0f}, "3,0 2,1 1,2 0,3"},
      {"just beside a corner", {0.0f, 0.1f}, {1.0f, 1.1f}, "0,0 0,1 1,1"},
      {"at a slant", {1.0f, 1.0f}, {5.0f, 3.0f}, "1,1 2,1 2,2 3,2 4,2 4,3 5,3"},
      {"off the grid and on", {-2.0f, 4.0f}, {1.0f, 4.0f}, "-2,4 -1,4 0,4 1,4"},
  };
  for (const Case& c : cases) EXPECT_EQ(Walk(c.from, c.to), c.cells) << c.name;
}

}  // namespace
}  // namespace editortest
