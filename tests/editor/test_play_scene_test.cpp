// The play button takes the edited level into the game scene, the editor scene waits inactive,
// and the way back returns to it with the level as it was.
#include <gtest/gtest.h>

#include "core/scenes/scene_control_manager.h"
#include "editor/scene_level_test_tool.h"
#include "editor_session.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/scene.h"
#include "play/game_main.h"
#include "play/scene_game.h"

namespace editortest {
namespace {

using plumvale::MapData;
using plumvale::SceneControlManager;
using plumvale::SceneType;

// Drives the two ways from the editor into play: the play button, followed there and back, and the
// launcher that takes a range of levels. The first test waits on SceneControlManager for each
// scene change and follows MapData::main, which editor and game share. The second presses start
// with different inputs and reads the result from the return value and the count of loading
// holders.
TEST_F(EditorTest, PlayOpensTheGameSceneOnTheEditedLevelAndTheWayBackRestoresIt) {
  ASSERT_TRUE(Loaded());
  plumvale::SceneGame::RegisterScene();
  // Both scenes are registered before the play button is pressed, since the press sets off the
  // scene change.
  platform::SceneManager::Register("GamePool",
                                   [](platform::Scene&) { platform::GameObject::Create("Pools"); });
  Open(46);
  MapData::main->moveCount = 7;  // an edit not saved: the play must use it
  // Keeps the object itself, so the later comparison proves that the game plays this very level
  // and not an equal copy.
  const std::shared_ptr<MapData> edited = MapData::main;
  auto& control = SceneControlManager::Instance();
  ASSERT_EQ(control.CurrentSceneType, SceneType::MapTool);

  Top().OnPressButtonGamePlay();
  // The scene type alone is not enough: the change must have ended and the game must be playing
  // before its move count is read. main is tested for null before isPlaying is read.
  ASSERT_TRUE(run_->StepUntil([&] {
    return control.CurrentSceneType == SceneType::Game && !control.IsChangeRunning() &&
           plumvale::GameMain::main != nullptr && plumvale::GameMain::main->isPlaying;
  }));
  EXPECT_EQ(control.OldSceneType, SceneType::MapTool);
  EXPECT_EQ(MapData::main, edited);
  EXPECT_EQ(plumvale::GameMain::main->MoveCount(), 7);
  EXPECT_FALSE(Manager().GetGameObject()->ActiveInHierarchy());

  // What the game's way back does.
  MapData::main->listBoardData[0].chips[0][0] = 5;
  control.LoadScene(SceneType::MapTool, plumvale::SceneChangeEffect::Color,
                    platform::Color{0, 0, 0, 0});
  // Called before any further frame is stepped; the wait below then lets the scene change finish.
  quillon::gw::maptool::MapToolManager::EndTestGamePlay();
  ASSERT_TRUE(run_->StepUntil([&] {
    return control.CurrentSceneType == SceneType::MapTool && !control.IsChangeRunning();
  }));
  EXPECT_TRUE(Manager().GetGameObject()->ActiveInHierarchy());
  // The unsaved 7 moves survive while the chip written during play is gone, so what comes back is
  // the level as edited when play was pressed.
  EXPECT_EQ(MapData::main->moveCount, 7);
  EXPECT_NE(MapData::main->listBoardData[0].chips[0][0], 5);
}

TEST_F(EditorTest, TheAutoTestLauncherStartsTheTableLoadOnlyForARangeItCanPlay) {
  ASSERT_TRUE(Loaded());
  using quillon::gw::maptool::SceneLevelTestToolStart;
  auto* launcher =
      platform::GameObject::Create("Launcher")->AddComponent<SceneLevelTestToolStart>();
  // The refused rows are an end of 0, a start of 0, an end before its start, a time scale of 0 and
  // an end that is no number. A range of one level, 7 to 7, is accepted, and so is a fractional
  // scale.
  struct Case {
    const char* start;
    const char* end;
    const char* scale;
    bool starts;
  } cases[] = {{"1", "0", "3", false},   {"0", "10", "3", false}, {"5", "4", "3", false},
               {"1", "100", "0", false}, {"1", "x", "3", false},  {"1", "100", "3", true},
               {"7", "7", "0.5", true}};
  for (Case c : cases) {
    launcher->OnValueChangedInputStartLevel(c.start);
    launcher->OnValueChangedInputEndLevel(c.end);
    launcher->OnValueChangedInputTimeScale(c.scale);
    // Read anew for each row, because an accepted start adds a holder and the loop steps no frames
    // in which the load could finish. A refused start must leave the count unchanged.
    const int before = plumvale::UIManager::Instance().LoadingHolders();
    EXPECT_EQ(launcher->OnPressTestStart(), c.starts) << c.start << " " << c.end << " " << c.scale;
    EXPECT_EQ(plumvale::UIManager::Instance().LoadingHolders(), before + (c.starts ? 1 : 0));
    if (c.starts) {
      EXPECT_GT(SceneLevelTestToolStart::TestStartUnixTime, 0);
    }
  }
}

}  // namespace
}  // namespace editortest
