#include "ui/lobby/ui_level_ball_button_event.h"

#include <charconv>
#include <memory>
#include <string>

#include "core/profile/player_data_manager.h"
#include "core/scenes/scene_control_manager.h"
#include "core/sound/sound_sfx.h"
#include "level/map_data.h"
#include "platform/runtime/game_object.h"
#include "play/game_main.h"
#include "ui/lobby/lobby_links.h"
#include "ui/popup_manager.h"

namespace plumvale {

void UILevelBallButtonEvent::OnPressLevelBallButton() {
  const std::string& name = GetGameObject()->GetName();
  int parsed = 0;
  auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), parsed);
  if (ec != std::errc() || end != name.data() + name.size()) return;
  level = parsed;
  if (level > PlayerDataManager::Instance().CurrentLevelNo) return;
  SoundSFX::Play(SFXIndex::ButtonClick);
  MapData::InstallMain(std::make_shared<MapData>(level));
  platform::Ref<UILevelBallButtonEvent> self(this);
  Popup* popup =
      PopupManager::Instance().Open(PopupType::PopupGameStart, {.enableBackCloseButton = false,
                                                                .actionEvent =
                                                                    [self] {
                                                                      if (self) self->GameStart();
                                                                    },
                                                                .enableBlocking = true});
  if (popup != nullptr && LobbyLinks::setPopupLevelStart)
    LobbyLinks::setPopupLevelStart(*popup, level);
}

void UILevelBallButtonEvent::GameStart() {
  PlayerDataManager::Instance().lastPlayedLevel = level;
  MapData::InstallMain(std::make_shared<MapData>(level));
  SceneControlManager::Instance().LoadScene(SceneType::Game, SceneChangeEffect::Color,
                                            platform::Color{0, 0, 0, 0});
  GameMain::CompleteGameStart();
}

}  // namespace plumvale
