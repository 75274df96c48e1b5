// A headless lobby over the first scene's popup stack and interface hub: the lobby scene built
// from its templates on a 540 x 960 screen, its show routine run as the scene controller runs it.
#pragma once

#include <chrono>
#include <string>

#include "core/net/server_data_table.h"
#include "core/profile/player_data_manager.h"
#include "level/level_table_loader.h"
#include "level/map_data.h"
#include "platform/clock/clock.h"
#include "platform/render/screen.h"
#include "platform/runtime/game_object.h"
#include "ui/lobby/lobby_templates.h"
#include "ui/lobby/scene_lobby.h"
#include "ui/lobby/ui_episode_item_list.h"
#include "ui/ui_fixture.h"

namespace plumvale::test {

class LobbyTest : public UiTest {
 public:
  // 2026-01-01 lies outside every seasonal window; 2026-12-24 inside Christmas.
  static platform::SysTime NoEventDay() {
    return platform::SysTime{} + std::chrono::seconds(1'767'225'600);
  }
  static platform::SysTime ChristmasDay() { return NoEventDay() + std::chrono::hours(24 * 357); }

  void SetUp() override {
    platform::Screen::SetSize(540, 960);
    RegisterPopup<PlainTestPopup>("PopupEventDailySpinReward");
    UiTest::SetUp();
    SceneLobby::firstLobby = true;
    SceneLobby::calendarClock.Set([this]() -> const platform::Clock& { return clock; });
    SceneLobby::starterPackAvailable.Set([this] { return starterPackOffered; });
    ServerDataTable::MAX_LEVEL = 1400;
    // The tables the start leaves behind: the packed ones, without a server.
    ASSERT_TRUE(LoadPackedLevelTables(SourceTableDir()));
    Profile();
    app.StepFrames(1);  // the profile has loaded itself
    // No greeting unless a test asks for one: today's bonus is taken, the player never paid.
    Profile().SetDailyBonusReceived();
    Profile().PayCount = 0;
  }

  void TearDown() override {
    SceneLobby::calendarClock.Reset();
    SceneLobby::starterPackAvailable.Reset();
    ServerDataTable::MAX_LEVEL = 1400;
    SceneLobby::firstLobby = true;
    MapData::InstallMain(nullptr);
  }

  static PlayerDataManager& Profile() { return PlayerDataManager::Instance(); }

  // Builds the lobby and runs its show to the end, then lets the opened row settle.
  void ShowLobby() {
    app.BuildScene("Lobby", [this](platform::Scene&) { lobby = LobbyTemplates::Populate(); });
    app.StepFrames(1);
    bool shown = false;
    lobby->StartRoutine(Show(&shown));
    ASSERT_TRUE(app.StepUntil([&] { return shown; }, 20));
    app.StepSeconds(0.7f);
  }

  UIEpisodeItemList* Row(int dataIndex) const {
    return dynamic_cast<UIEpisodeItemList*>(lobby->myScroller->GetCellViewAtDataIndex(dataIndex));
  }

  platform::FakeClock clock{NoEventDay()};
  bool starterPackOffered = true;
  SceneLobby* lobby = nullptr;

 private:
  platform::Routine Show(bool* shown) {
    co_await lobby->OnSceneShow();
    *shown = true;
  }
};

}  // namespace plumvale::test
