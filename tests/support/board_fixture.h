// A headless game scene with a board, and small builders for level records.
//
//   class MyTest : public plumvale::test::BoardTest {};
//   TEST_F(MyTest, X) {
//     auto level = OpenLevel();                  // one 9 x 9 sub-board, four colours
//     level->listBoardData[0].slots[0][0] = false;
//     ASSERT_TRUE(Build(level));
//     app.StepFrames(2);
//   }
#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "board/board_manager.h"
#include "level/map_data.h"
#include "play/game_main.h"
#include "support/headless_app.h"

namespace plumvale::test {

class BoardTest : public ::testing::Test {
 public:
  // A level of one open 9 x 9 sub-board with the default colour weights.
  static std::shared_ptr<MapData> OpenLevel();

 protected:
  void SetUp() override;
  void TearDown() override;
  // Makes the level current and builds its first sub-board.
  bool Build(const std::shared_ptr<MapData>& level, uint32_t seed = 1);

  BoardManager& Board() { return *BoardManager::main; }
  GameMain& Game() { return *GameMain::main; }
  MapBoardData& Data() { return *BoardManager::main->boardData; }
  // Steps until no chip moves or is being destroyed; false when it never settles.
  bool StepUntilSettled(int maxFrames = 500);

  HeadlessApp app;
};

}  // namespace plumvale::test
