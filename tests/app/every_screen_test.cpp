// Every screen a player can open, on the starts that open them: the lobby with its daily spin
// turned, every popup `--popup` knows (its short names and every popup type with a layout), and
// each palette tab of the level editor. None asks for a template, sprite, clip or reward icon
// the game lacks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/app_options.h"
#include "app/popup_preview.h"
#include "core/scenes/scene_control_manager.h"
#include "editor/map_tool_main_menu.h"
#include "editor/map_tool_manager.h"
#include "level/map_data.h"
#include "level/popup_type.h"
#include "platform/ui/button.h"
#include "platform/ui/toggle.h"
#include "support/log_capture.h"
#include "tests/app/app_run.h"
#include "tests/app/missing_assets.h"
#include "tests/core/net/server_session.h"
#include "ui/popup_list.h"
#include "ui/popup_manager.h"

namespace plumvale::test {
namespace {

SceneControlManager& Scenes() { return SceneControlManager::Instance(); }
bool Settled() { return !Scenes().IsChangeRunning() && !Scenes().IsLoadingScene; }

// The popup's buttons a player could press now, its close button first.
std::vector<platform::GameObject*> PressableIn(Popup& popup) {
  std::vector<platform::GameObject*> found;
  for (platform::Button* b : popup.GetGameObject()->GetComponentsInChildren<platform::Button>()) {
    platform::GameObject* go = b->GetGameObject();
    if (!go->ActiveInHierarchy() || !b->IsInteractable()) continue;
    if (go->GetName() == "ButtonClose")
      found.insert(found.begin(), go);
    else
      found.push_back(go);
  }
  return found;
}

// Every kind --popup opens: the short names, then the popup types that have a layout.
std::vector<std::string> PopupKinds() {
  std::vector<std::string> kinds;
  const std::string names = app::PopupPreviewNames();
  for (size_t start = 0; start < names.size();) {
    const size_t end = names.find(", ", start);
    kinds.push_back(names.substr(start, end == std::string::npos ? end : end - start));
    start = end == std::string::npos ? names.size() : end + 2;
  }
  const PopupList* list = PopupManager::Instance().m_PopupList.Get();
  for (int i = 0; i < static_cast<int>(PopupType::Max); ++i) {
    const auto type = static_cast<PopupType>(i);
    if (list != nullptr && !list->GetPopup(type).empty()) kinds.emplace_back(PopupTypeName(type));
  }
  return kinds;
}

TEST(EveryScreen, TheLobbyAndEveryPopupAskForNothingMissing) {
  LogCapture log;
  AppRun run(app::AppOptions{}, false);
  ASSERT_TRUE(run.Started());
  ASSERT_TRUE(
      run.StepUntil([] { return Scenes().CurrentSceneType == SceneType::Lobby && Settled(); }));
  // The first visit of the day offers the daily spin: turn it, take what it gave, close it.
  ASSERT_TRUE(run.StepUntil([] {
    return PopupManager::Instance().CurrentPopupType() == PopupType::PopupEventDailySpinReward;
  }));
  for (int i = 0; i < 20 && PopupManager::Instance().OpenCount() > 0; ++i) {
    run.Step(100);
    const std::vector<platform::GameObject*> buttons =
        PressableIn(*PopupManager::Instance().CurrentPopup());
    if (!buttons.empty()) run.Tap(buttons.front());
  }
  EXPECT_EQ(PopupManager::Instance().OpenCount(), 0);
  for (const std::string& kind : PopupKinds()) {
    SCOPED_TRACE(kind);
    ASSERT_TRUE(app::OpenPopupPreview(kind));
    // The app-quit popup waits for the promotion's picture (at most 3 s).
    EXPECT_TRUE(run.StepUntil([] { return PopupManager::Instance().OpenCount() > 0; }, 200));
    run.Step(60);
    PopupManager::Instance().CloseAllPopup(false);
    run.Step(2);
  }
  EXPECT_EQ(MissingAssetsIn(log), std::vector<std::string>{});
}

TEST(EveryScreen, EachPaletteTabOfTheEditorAsksForNothingMissing) {
  nettest::TempFolder folder;
  nettest::RealServer server(folder.path() / "server.sqlite");
  LogCapture log;
  app::AppOptions options;
  options.editor = true;
  options.server = "http://127.0.0.1:" + std::to_string(server.server.Port());
  AppRun run(options, false);
  ASSERT_TRUE(run.Started());
  auto& editor = quillon::gw::maptool::MapToolManager::Instance();
  ASSERT_TRUE(run.StepUntil(
      [&] { return editor.LevelsLoaded() && MapData::main != nullptr && MapData::main->gid > 0; }));
  for (const auto& tab : editor.mainMenu->tabToggles) {
    run.Tap(tab->GetGameObject());
    run.Step(10);
  }
  EXPECT_EQ(MissingAssetsIn(log), std::vector<std::string>{});
}

}  // namespace
}  // namespace plumvale::test
