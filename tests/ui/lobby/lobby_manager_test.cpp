// The lobby's manager keeps the version of the first install and never changes it.

#include "ui/lobby/lobby_manager.h"
#include "core/util/global_setting.h"
#include "lobby_fixture.h"
#include "platform/prefs/preferences.h"

namespace plumvale::test {
namespace {

TEST_F(LobbyTest, FirstInstalledVersionIsWrittenOnce) {
  platform::Preferences& prefs = PlayerDataManager::Prefs();
  prefs.DeleteKey(LobbyManager::KEY_FIRST_INSTALLED_VERSION);
  ShowLobby();
  EXPECT_EQ(prefs.GetString(LobbyManager::KEY_FIRST_INSTALLED_VERSION, ""),
            GlobalSetting::ConfigData.AppVersion);

  prefs.SetString(LobbyManager::KEY_FIRST_INSTALLED_VERSION, "0.9.0");
  app.BuildScene("Lobby2", [](platform::Scene&) {
    platform::GameObject::Create("LobbyManager")->AddComponent<LobbyManager>();
  });
  app.StepFrames(2);
  EXPECT_EQ(prefs.GetString(LobbyManager::KEY_FIRST_INSTALLED_VERSION, ""), "0.9.0");
}

}  // namespace
}  // namespace plumvale::test
