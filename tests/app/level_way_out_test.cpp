// Every way out of a level, from every start: the level-start popup of `--play N`, the lobby of
// the scene flow and the editor's test play. Quit (the back key, then "Quit"), give up after the
// moves ran out, and next after a clear each end on a screen with something to press, with the
// lobby, the editor or the board just played behind it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/app_options.h"
#include "core/scenes/scene_control_manager.h"
#include "core/scenes/scene_type.h"
#include "editor/map_tool_manager.h"
#include "editor/map_tool_top_menu.h"
#include "level/map_data.h"
#include "platform/render/bitmap.h"
#include "platform/ui/button.h"
#include "play/game_main.h"
#include "tests/app/app_run.h"
#include "tests/core/net/server_session.h"
#include "ui/popup_manager.h"

namespace plumvale::test {
namespace {

enum class Start { PlayN, SceneFlow, EditorTestPlay };
enum class WayOut { Quit, GiveUp, Next };

struct Road {
  Start start;
  WayOut way;
};

std::string Name(const ::testing::TestParamInfo<Road>& info) {
  static const char* STARTS[] = {"PlayN", "SceneFlow", "EditorTestPlay"};
  static const char* WAYS[] = {"Quit", "GiveUp", "Next"};
  return std::string(STARTS[static_cast<int>(info.param.start)]) +
         WAYS[static_cast<int>(info.param.way)];
}

PopupType Top() { return PopupManager::Instance().CurrentPopupType(); }
SceneControlManager& Scenes() { return SceneControlManager::Instance(); }
bool Settled() { return !Scenes().IsChangeRunning() && !Scenes().IsLoadingScene; }
bool Playing() {
  const GameMain* g = GameMain::main;
  return g != nullptr && g->isPlaying && g->isTurnResultEnd && g->CanIWait() && !g->isGameResult &&
         PopupManager::Instance().OpenCount() == 0 && Settled();
}

// The rows of the frame's top band are not one flat colour: a scene stands there (a blank sky or
// a white screen is flat).
bool TopBandShowsAScene(const platform::Bitmap& frame) {
  int low = 255 * 3, high = 0;
  for (int y = 0; y < frame.height / 6; ++y)
    for (int x = 0; x < frame.width; ++x) {
      const platform::Color32 c = frame.At(x, y);
      const int light = c.r + c.g + c.b;
      low = std::min(low, light);
      high = std::max(high, light);
    }
  return high - low > 120;
}

class LevelWayOut : public ::testing::TestWithParam<Road> {
 protected:
  void SetUp() override {
    app::AppOptions options;
    switch (GetParam().start) {
      case Start::PlayN:
        options.play = PLAYED;
        break;
      case Start::SceneFlow:
        break;
      case Start::EditorTestPlay:
        server_ = std::make_unique<nettest::RealServer>(folder_.path() / "server.sqlite");
        options.editor = true;
        options.server = "http://127.0.0.1:" + std::to_string(server_->server.Port());
        break;
    }
    run_ = std::make_unique<AppRun>(options);
    ASSERT_TRUE(run_->Started());
  }
  void TearDown() override {
    run_.reset();
    server_.reset();
  }

  // Presses through what the lobby opens on a first visit (the daily spin and what it gives).
  void DismissLobbyPopups() {
    for (int i = 0; i < 20 && PopupManager::Instance().OpenCount() > 0; ++i) {
      Popup* top = PopupManager::Instance().CurrentPopup();
      platform::GameObject* close = nullptr;
      platform::GameObject* other = nullptr;
      for (platform::Button* b :
           top->GetGameObject()->GetComponentsInChildren<platform::Button>()) {
        platform::GameObject* go = b->GetGameObject();
        if (!go->ActiveInHierarchy() || !b->IsInteractable()) continue;
        if (go->GetName() == "ButtonClose")
          close = go;
        else if (other == nullptr)
          other = go;
      }
      run_->Tap(close != nullptr ? close : other);
      run_->Step(150);
    }
  }

  void EnterLevel() {
    AppRun& run = *run_;
    switch (GetParam().start) {
      case Start::SceneFlow:
        ASSERT_TRUE(run.StepUntil(
            [] { return Scenes().CurrentSceneType == SceneType::Lobby && Settled(); }));
        run.Step(100);
        DismissLobbyPopups();
        run.Tap(run.Find("ButtonStartLevel"));  // straight into the player's current level
        break;
      case Start::PlayN:
        ASSERT_TRUE(run.StepUntil([] { return Top() == PopupType::PopupGameStart && Settled(); }));
        run.Step(60);  // the popup has popped in
        run.Tap(run.Find("ButtonPlay"));
        break;
      case Start::EditorTestPlay: {
        auto& editor = quillon::gw::maptool::MapToolManager::Instance();
        ASSERT_TRUE(run.StepUntil([&] {
          return editor.LevelsLoaded() && MapData::main != nullptr && MapData::main->gid > 0 &&
                 Settled();
        }));
        editor.topMenu->ButtonPlay->onClick.Invoke();
        break;
      }
    }
    // A level with a tutorial opens its page when play begins.
    ASSERT_TRUE(run.StepUntil([] { return Playing() || Top() == PopupType::PopupLiteTutorial; }));
    if (Top() == PopupType::PopupLiteTutorial) {
      run.Step(60);
      run.Tap(run.Find("ButtonOK"));
    }
    ASSERT_TRUE(run.StepUntil(Playing)) << "popup " << static_cast<int>(Top());
  }

  void TakeTheWayOut() {
    AppRun& run = *run_;
    GameMain& game = *GameMain::main;
    switch (GetParam().way) {
      case WayOut::Quit:
        run.Key(platform::KeyCode::Escape);
        ASSERT_EQ(Top(), PopupType::PopupGameQuit);
        run.Step(30);
        ExpectASceneBehindThePopup();
        run.Tap(run.Find("ButtonQuit"));
        return;
      case WayOut::GiveUp:
        game.ResultGameLose(GameFailResultReason::ScoreNoStar);  // the moves ran out
        if (GetParam().start == Start::EditorTestPlay) return;
        ASSERT_TRUE(run.StepUntil([] {
          return Top() == PopupType::PopupGameOver || Top() == PopupType::PopupGameOverCollectInfo;
        }));
        run.Step(150);  // its slide-in
        ExpectASceneBehindThePopup();
        run.Tap(run.Find("ButtonClose"));
        return;
      case WayOut::Next:
        game.ResultGameWin();  // the goals were met
        if (GetParam().start == Start::EditorTestPlay) return;
        ASSERT_TRUE(run.StepUntil([] { return Top() == PopupType::PopupGameClearNew; }, 6000));
        run.Step(150);  // its count-up
        ExpectASceneBehindThePopup();
        run.Tap(run.Find("ButtonNext"));
        return;
    }
  }

  void ExpectASceneBehindThePopup() {
    EXPECT_TRUE(TopBandShowsAScene(run_->Frame())) << "popup " << static_cast<int>(Top());
  }
  // Steps until the way out has arrived with something to press, looking at each popup on the way
  // (every few frames, outside scene changes, whose fade is black on purpose).
  bool WalkToTheEnd() {
    int frame = 0;
    return run_->StepUntil(
        [&] {
          if (++frame % 10 == 0 && Settled() && PopupManager::Instance().OpenCount() > 0)
            ExpectASceneBehindThePopup();
          return Arrived() && PressableOnScreen() > 0;
        },
        3000);
  }

  // Where the way out must lead: the editor after a test play, the next level's start popup over
  // the board after a clear, else the lobby.
  bool Arrived() const {
    if (!Settled()) return false;
    if (GetParam().start == Start::EditorTestPlay)
      return Scenes().CurrentSceneType == SceneType::MapTool;
    if (GetParam().way == WayOut::Next)
      return Scenes().CurrentSceneType == SceneType::Game && Top() == PopupType::PopupGameStart;
    return Scenes().CurrentSceneType == SceneType::Lobby;
  }

  static constexpr int PLAYED = 3;
  nettest::TempFolder folder_;
  std::unique_ptr<nettest::RealServer> server_;
  std::unique_ptr<AppRun> run_;
};

TEST_P(LevelWayOut, EndsOnAScreenWithSomethingToPress) {
  ASSERT_NO_FATAL_FAILURE(EnterLevel());
  ASSERT_NO_FATAL_FAILURE(TakeTheWayOut());
  ASSERT_TRUE(WalkToTheEnd()) << "scene " << static_cast<int>(Scenes().CurrentSceneType)
                              << ", popup " << static_cast<int>(Top()) << ", pressable "
                              << PressableOnScreen();
  run_->Step(60);  // what stands there has faded in
  EXPECT_GT(PressableOnScreen(), 0);
  EXPECT_TRUE(TopBandShowsAScene(run_->Frame("way_out_" + Name({GetParam(), 0}) + ".png")));
}

INSTANTIATE_TEST_SUITE_P(
    EveryStart, LevelWayOut,
    ::testing::Values(Road{Start::PlayN, WayOut::Quit}, Road{Start::PlayN, WayOut::GiveUp},
                      Road{Start::PlayN, WayOut::Next}, Road{Start::SceneFlow, WayOut::Quit},
                      Road{Start::SceneFlow, WayOut::GiveUp}, Road{Start::SceneFlow, WayOut::Next},
                      Road{Start::EditorTestPlay, WayOut::Quit},
                      Road{Start::EditorTestPlay, WayOut::GiveUp},
                      Road{Start::EditorTestPlay, WayOut::Next}),
    Name);

}  // namespace
}  // namespace plumvale::test
