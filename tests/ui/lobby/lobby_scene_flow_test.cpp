// The lobby in the scene flow: start-up's change shows it with the daily spin, its start button
// goes to the game scene with the current level, and coming back rebuilds it without the spin.

#include "core/profile/player_data_manager.h"
#include "core/scenes/scene_flow_fixture.h"
#include "level/level_table_loader.h"
#include "level/map_data.h"
#include "platform/clock/clock.h"
#include "platform/prefs/preferences.h"
#include "platform/render/screen.h"
#include "ui/lobby/lobby_manager.h"
#include "ui/lobby/lobby_templates.h"
#include "ui/lobby/scene_lobby.h"
#include "ui/lobby/ui_episode_item_list.h"

namespace plumvale::test {
namespace {

class LobbySceneFlow : public SceneFlowTest {
 protected:
  void SetUp() override {
    platform::Screen::SetSize(540, 960);
    SceneLobby::firstLobby = true;
    SceneLobby::calendarClock.Set([this]() -> const platform::Clock& { return clock; });
    SceneFlowTest::SetUp();
    // The tables the start leaves behind: the packed ones, without a server.
    ASSERT_TRUE(LoadPackedLevelTables(SourceTableDir()));
    platform::SceneManager::Register("Lobby", [](platform::Scene&) { LobbyTemplates::Populate(); });
    platform::Templates::Register("PopupEventDailySpinReward", [] {
      auto* go = platform::GameObject::Create("PopupEventDailySpinReward");
      go->AddComponent<PlainPopup>();
      return go;
    });
    app.StepFrames(1);
  }
  void TearDown() override {
    SceneLobby::calendarClock.Reset();
    SceneLobby::firstLobby = true;
    MapData::InstallMain(nullptr);
    SceneFlowTest::TearDown();
  }
  SceneLobby* Lobby() { return dynamic_cast<SceneLobby*>(Control().CurrentScene.Get()); }

  platform::FakeClock clock;
};

TEST_F(LobbySceneFlow, StartLevelAndBack) {
  PlayerDataManager::Prefs().DeleteKey("LastDailyBonus");
  PlayerDataManager::Instance().CurrentLevelNo = 23;
  StartInLobby();
  ASSERT_NE(Lobby(), nullptr);
  EXPECT_EQ(Control().CurrentSceneType, SceneType::Lobby);
  EXPECT_EQ(PopupManager::Instance().CurrentPopupType(), PopupType::PopupEventDailySpinReward);
  EXPECT_FALSE(SceneLobby::firstLobby);
  PopupManager::Instance().CloseAllPopup(false);

  LobbyManager::Instance().OnPressStartLevel();
  Settle();
  EXPECT_EQ(Control().CurrentSceneType, SceneType::Game);
  ASSERT_NE(MapData::main, nullptr);
  EXPECT_EQ(MapData::main->gid, 23);
  EXPECT_EQ(PlayerDataManager::Instance().lastPlayedLevel, 23);

  PlayerDataManager::Instance().CurrentLevelNo = 24;
  GoTo(SceneType::Lobby);
  SceneLobby* lobby = Lobby();
  ASSERT_NE(lobby, nullptr);
  app.StepSeconds(0.7f);
  EXPECT_EQ(PopupManager::Instance().OpenCount(), 0);  // a later visit never opens the spin
  auto* row = dynamic_cast<UIEpisodeItemList*>(lobby->myScroller->GetCellViewAtDataIndex(1));
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->data->tweenState, UIEpisodeCellData::EpisodeItemTweenState::Open);
}

}  // namespace
}  // namespace plumvale::test
