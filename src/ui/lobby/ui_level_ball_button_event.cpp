#include "ui/lobby/ui_level_ball_button_event.h"

#include <charconv>
#include <memory>
#include <string>

#include "core/debug/debug.h"
#include "core/profile/player_data_manager.h"
#include "core/sound/sound_sfx.h"
#include "level/level_table_loader.h"
#include "level/map_data.h"
#include "platform/runtime/game_object.h"
#include "ui/popup_manager.h"
#include "ui/popups/popup_game_start.h"

namespace plumvale {

void UILevelBallButtonEvent::OnPressLevelBallButton() {
  const std::string& name = GetGameObject()->GetName();
  int parsed = 0;
  auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), parsed);
  if (ec != std::errc() || end != name.data() + name.size()) return;
  level = parsed;
  if (level > PlayerDataManager::Instance().CurrentLevelNo) return;
  // Reached, but not in the tables yet: a record built from nothing would be no level at all.
  if (!IsLevelInTables(level)) {
    Debug::Log("lobby: level " + std::to_string(level) + " is not in the tables yet");
    return;
  }
  SoundSFX::Play(SFXIndex::ButtonClick);
  auto record = std::make_shared<MapData>(level);
  MapData::InstallMain(record);
  // The popup's play button starts the level, with this record.
  Popup* popup = PopupManager::Instance().Open(
      PopupType::PopupGameStart, {.enableBackCloseButton = false, .enableBlocking = true});
  if (auto* start = dynamic_cast<PopupGameStart*>(popup)) start->SetPopupLevelStart(record);
}

}  // namespace plumvale
