/*
 * Holds the chosen level until play is pressed, then closes itself, installs that level as
 * MapData::main and enters the game scene. The opener picks the level by number or by a ready
 * record through SetPopupLevelStart; both the ok action and the play button end in
 * OnEventButtonGamePlay.
 */
#include "ui/popups/popup_game_start.h"

#include <memory>
#include <string>
#include <utility>

#include "core/profile/player_data_manager.h"
#include "core/scenes/scene_control_manager.h"
#include "core/scenes/scene_type.h"
#include "level/map_data.h"
#include "play/game_main.h"
#include "ui/localisation/localizing_string_manager.h"

namespace plumvale {

void PopupGameStart::OnEnable() {
  GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
  Popup::OnEnable();
}

void PopupGameStart::SetPopupLevelStart(std::shared_ptr<MapData> record) {
  if (record == nullptr) return;
  // The overload for a number resets record_, so the record must be stored after this call or it
  // would be lost.
  SetPopupLevelStart(record->gid);
  record_ = std::move(record);
}

void PopupGameStart::SetPopupLevelStart(int level) {
  record_.reset();
  nStartLevel = level;
  if (TextLevel) {
    TextLevel->text = LocalizingStringManager::Instance().GetLangValue("LOBBY_LEVEL") + " " +
                      std::to_string(level);
  }
}

void PopupGameStart::OnEventOK() { OnEventButtonGamePlay(false); }

void PopupGameStart::OnEventButtonGamePlay(bool /*forceStart*/) {
  // The play button and the ok action may both reach here; the level starts once.
  if (started_) return;
  started_ = true;
  // Both callbacks are dropped before closing, so starting the level does not also trigger what
  // the opener attached to close or ok.
  eventClose = nullptr;
  eventOK = nullptr;
  Popup::OnEventClose();
  PlayerDataManager::Instance().lastPlayedLevel = nStartLevel;
  // Installed before the scene is loaded or reloaded, so the new scene finds the right level.
  // Without a record, one is built from the number.
  MapData::InstallMain(record_ != nullptr ? record_ : std::make_shared<MapData>(nStartLevel));
  SceneControlManager& scenes = SceneControlManager::Instance();
  if (scenes.CurrentSceneType == SceneType::Lobby) {
    scenes.LoadScene(SceneType::Game, SceneChangeEffect::Color, platform::Color{0, 0, 0, 0});
  } else {
    scenes.ReloadGameScene();
  }
  GameMain::CompleteGameStart();
}

}  // namespace plumvale
