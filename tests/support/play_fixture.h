// A headless game scene as the player gets it: level controller, board, input, swap animation
// and in-game display, with boards drawn from text and scripted pointer gestures.
//
//   class MyTest : public plumvale::test::PlayTest {};
//   TEST_F(MyTest, X) {
//     Start(Level({"........." , ... 9 rows, top row first ...}));
//     Swap(3, 5, Side::Bottom);
//     ASSERT_TRUE(StepUntilTurnEnd());
//   }
// Cells: R O Y G B P are the six colours, '.' a filler colour that makes no line with its
// neighbours, '-' an empty cell, '#' no cell.
#pragma once

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "board/board_manager.h"
#include "core/util/side.h"
#include "level/map_data.h"
#include "play/game_main.h"
#include "support/headless_app.h"
#include "support/scripted_pointer.h"

namespace plumvale {
class Chip;
}

namespace plumvale::test {

// A cell of a board drawn by Rows: x, y (0 at the bottom) and its letter.
using Cell = std::tuple<int, int, char>;
// Rows for PlayTest::Level: filler everywhere, with the given cells set.
std::vector<std::string> Rows(const std::vector<Cell>& cells);

class PlayTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // One 9 x 9 sub-board from 9 rows, top (y = 8) first. Colours: R 0, O 1, Y 2, G 3, B 4, P 5.
  static std::shared_ptr<MapData> Level(const std::vector<std::string>& rows, int moves = 30);
  // The filler colour of a cell: four colours that never line up three.
  static int FillerColor(int x, int y) { return (x + 2 * y) % 4; }
  static int ColorOf(char c);
  // Keeps one possible line in the top-left corner (red at (1, 8) beside the filler's reds), away
  // from the cells a test watches, so a board of filler never counts as dead and shuffles.
  static void KeepOneMoveInTheCorner(MapData& level);

  // Starts the level as a player does (no start popup yet: play begins at once) and steps
  // until the first board step has settled.
  void Start(const std::shared_ptr<MapData>& level, uint32_t seed = 1);
  // Swaps the chip at (x, y) toward a side, as a drag does.
  void Swap(int x, int y, Side side);
  // Steps until the turn has ended and the board rests; false when it never does.
  bool StepUntilTurnEnd(int maxFrames = 1500);

  BoardManager& Board() { return *BoardManager::main; }
  GameMain& Game() { return *GameMain::main; }
  Chip* ChipAt(int x, int y);

  HeadlessApp app;
  std::unique_ptr<ScriptedPointer> pointer;
  // The screen the game scene is built for; a fixture that plays lying sets it before SetUp.
  int screenWidth = 0;
  int screenHeight = 0;
};

}  // namespace plumvale::test
