// A test play from the editor plays the edited level record itself, and the way back puts the
// whole record back as it was before the play, whatever play changed in it or still changes.
#include <gtest/gtest.h>

#include "editor/map_tool_manager.h"
#include "level/map_data.h"
#include "platform/render/camera.h"
#include "platform/render/camera_resolution.h"
#include "platform/runtime/game_object.h"
#include "play/scene_game.h"
#include "support/play_fixture.h"

namespace editortest {
namespace {

using plumvale::IBlockType;
using plumvale::MapData;
using plumvale::Side;
using quillon::gw::maptool::MapToolManager;

class TestPlayRoundTrip : public plumvale::test::PlayTest {};

TEST_F(TestPlayRoundTrip, TheRecordComesBackExactlyAsItWasBeforeThePlay) {
  auto level = Level(plumvale::test::Rows({{3, 4, 'R'}, {4, 4, 'R'}, {5, 5, 'R'}}));
  KeepOneMoveInTheCorner(*level);
  plumvale::MapBoardData& board = level->listBoardData[0];
  board.blocks[4][3] = IBlockType::Crunky_HP1;  // beside the line the swap makes
  board.rockCandyTile[3][4] = 2;                // under it
  board.slots[8][0] = false;
  board.chips[8][0] = -1;
  // The designer was on the second sub-board; play starts on the first.
  level->listBoardData.push_back(board);
  level->currentBoardDataIndex = 1;
  level->moveCount = 17;
  MapData::main = level;

  MapToolManager::Instance().InitTestGamePlay();
  const MapData before = *MapData::main;
  // (board is gone with the push above: the boards moved.)
  ASSERT_TRUE(MapData::main->listBoardData[0].orgChips.has_value());

  Start(MapData::main);
  Swap(5, 5, Side::Bottom);
  ASSERT_TRUE(StepUntilTurnEnd());
  // Play changed the record: the crushed chips, the cracker, the sub-board shown.
  plumvale::MapBoardData& played = MapData::main->listBoardData[0];
  EXPECT_NE(played.chips, before.listBoardData[0].chips);
  EXPECT_NE(played.blocks[4][3], IBlockType::Crunky_HP1);
  EXPECT_EQ(MapData::main->currentBoardDataIndex, 0);
  // What digging play writes besides: slots opened and closed, rock candy worn, the strip.
  played.slots[8][0] = true;
  played.slots[0][0] = false;
  played.rockCandyTile[3][4] = 1;
  MapData::main->chipsDig = {{1, 2}, {3, 4}};
  MapData::main->listBoardData[1].tunnel[2][2] = 4;

  MapToolManager::EndTestGamePlay();
  EXPECT_TRUE(*MapData::main == before);
  EXPECT_EQ(MapData::main->currentBoardDataIndex, 1);
  EXPECT_EQ(MapData::main->listBoardData[0].rockCandyTile[3][4], 2);
  EXPECT_FALSE(MapToolManager::HasTestPlaySnapshot());
  // A second way back (another end path) changes nothing.
  MapData::main->moveCount = 9;
  MapToolManager::EndTestGamePlay();
  EXPECT_EQ(MapData::main->moveCount, 9);
}

TEST_F(TestPlayRoundTrip, WhatTheBoardStillPlaysAfterTheWayBackLeavesTheLevelAlone) {
  auto level = Level(plumvale::test::Rows({{3, 4, 'R'}, {4, 4, 'R'}, {5, 5, 'R'}}));
  KeepOneMoveInTheCorner(*level);
  MapData::InstallMain(level);
  MapToolManager::Instance().InitTestGamePlay();
  const MapData before = *MapData::main;
  Start(MapData::main);

  // A result goes back to the editor at once; the game scene stands until the change has faded
  // it out, and its board may still be settling a turn.
  MapToolManager::EndTestGamePlay();
  Swap(5, 5, Side::Bottom);
  ASSERT_TRUE(StepUntilTurnEnd());
  EXPECT_NE(Board().level->listBoardData[0].chips, before.listBoardData[0].chips);
  EXPECT_NE(Board().level, MapData::main);
  EXPECT_TRUE(*MapData::main == before);
}

TEST_F(TestPlayRoundTrip, AWideEditorCameraDrawsTheTestPlayAtItsOwnScale) {
  struct Case {
    int width, height;
    float pixelsPerMeter;
  } cases[] = {{1900, 900, 0.7f}, {540, 960, 1.0f}, {900, 1900, 1.0f}};
  for (Case c : cases) {
    platform::Camera* camera = platform::Camera::main();
    ASSERT_NE(camera, nullptr);
    auto* resolution = camera->GetGameObject()->GetComponent<platform::CameraResolution>();
    if (resolution == nullptr)
      resolution = camera->GetGameObject()->AddComponent<platform::CameraResolution>();
    resolution->targetWidth = c.width;
    resolution->targetHeight = c.height;
    resolution->pixelsPerMeter = 1.0f;
    plumvale::SceneGame::ApplyEditorCameraStep();
    EXPECT_FLOAT_EQ(resolution->pixelsPerMeter, c.pixelsPerMeter) << c.width << "x" << c.height;
  }
}

}  // namespace
}  // namespace editortest
