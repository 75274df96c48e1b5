/*
 * Keeps a one-time record of the installed version and takes the player from the lobby into the
 * current level, passing the level on through the profile and the installed MapData.
 */
#include "ui/lobby/lobby_manager.h"

#include <memory>
#include <string>

#include "core/debug/debug.h"
#include "core/profile/player_data_manager.h"
#include "core/scenes/scene_control_manager.h"
#include "core/sound/sound_sfx.h"
#include "core/util/global_setting.h"
#include "level/level_table_loader.h"
#include "level/map_data.h"
#include "platform/prefs/preferences.h"
#include "play/game_main.h"

namespace plumvale {

// The key is written only while it is absent, so a later app version never replaces the first one.
void LobbyManager::Start() {
  platform::Preferences& prefs = PlayerDataManager::Prefs();
  if (!prefs.HasKey(KEY_FIRST_INSTALLED_VERSION)) {
    prefs.SetString(KEY_FIRST_INSTALLED_VERSION, GlobalSetting::ConfigData.AppVersion);
    prefs.Flush();
  }
}

void LobbyManager::OnPressStartLevel() {
  SoundSFX::Play(SFXIndex::ButtonClick);
  PlayerDataManager& profile = PlayerDataManager::Instance();
  // Checked before anything is changed: a level beyond the tables leaves the profile, the map and
  // the scene as they were.
  if (!IsLevelInTables(profile.CurrentLevelNo)) {
    Debug::Log("lobby: level " + std::to_string(profile.CurrentLevelNo) +
               " is not in the tables yet; nothing to start");
    return;
  }
  profile.lastPlayedLevel = profile.CurrentLevelNo;
  // The map is installed before the scene change is requested, so the game scene finds its level
  // ready.
  MapData::InstallMain(std::make_shared<MapData>(profile.CurrentLevelNo));
  SceneControlManager::Instance().LoadScene(SceneType::Game, SceneChangeEffect::Color,
                                            platform::Color{0, 0, 0, 0});
  GameMain::CompleteGameStart();
}

}  // namespace plumvale
