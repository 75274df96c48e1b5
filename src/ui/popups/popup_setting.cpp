/*
 * Runs the settings popup for both the lobby and a running level. SetPopup stores where it was
 * opened, which decides the buttons shown and whether closing hides the banner. OnEnable copies
 * the saved sound choices into the toggles, and the toggle handlers write them back, apply them at
 * once and save them.
 */
#include "ui/popups/popup_setting.h"

#include "core/debug/debug.h"
#include "core/di/app_services.h"
#include "core/net/server_data_table.h"
#include "core/profile/player_data_manager.h"
#include "core/scenes/scene_control_manager.h"
#include "core/sound/sound_sfx.h"
#include "core/util/global_setting.h"
#include "platform/audio/sound_manager.h"
#include "platform/runtime/transform.h"
#include "platform/services/platform_services.h"
#include "play/game_main.h"
#include "services/ads/ads_manager.h"
#include "ui/popup_manager.h"

namespace plumvale {

void PopupSetting::SetPopup(OptionMenuType menuType) {
  type = menuType;
  if (deviceID) deviceID->text = PlayerDataManager::GetDeviceID();
  if (DebugBuildVersion) {
    // The label's parent is switched on too, as the text cannot show under an inactive object.
    if (platform::Transform* parent = DebugBuildVersion->GetTransform().Parent())
      parent->GetGameObject()->SetActive(true);
    DebugBuildVersion->text = "Ver : " + GlobalSetting::ConfigData.AppVersion;
  }
  if (buttonHome) buttonHome->SetActive(type == OptionMenuType::Lobby);
  if (buttonQuit) buttonQuit->SetActive(type == OptionMenuType::Game);
  if (ObjGroupOption) ObjGroupOption->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
  AdsManager::Instance().ShowBanner(true);
}

void PopupSetting::OnEnable() {
  Popup::OnEnable();
  const PlayerDataManager& profile = PlayerDataManager::Instance();
  // The toggles show what is off; setting them here must not switch anything.
  if (ToggleSoundBGMButton) ToggleSoundBGMButton->SetIsOnWithoutNotify(!profile.IsOnSoundBGM);
  if (ToggleSoundEffectButton)
    ToggleSoundEffectButton->SetIsOnWithoutNotify(!profile.IsOnSoundEffect);
}

void PopupSetting::OnToggleSoundBGMButton(bool on) {
  SoundSFX::Play(SFXIndex::ButtonClick);
  PlayerDataManager& profile = PlayerDataManager::Instance();
  // The toggle means off: a true value clears the setting and takes the music volume to 0, so the
  // music is muted rather than stopped.
  profile.IsOnSoundBGM = !on;
  platform::SoundManager::Instance().SetMusicVolume(profile.IsOnSoundBGM ? 1.0f : 0.0f);
  profile.SaveOptionSound();
}

void PopupSetting::OnToggleSoundEffectButton(bool on) {
  PlayerDataManager& profile = PlayerDataManager::Instance();
  profile.IsOnSoundEffect = !on;
  platform::SoundManager& sound = platform::SoundManager::Instance();
  sound.SetEffectsOff(on);
  // Effects already playing are cut as well, not just later ones.
  if (!profile.IsOnSoundEffect) sound.StopAllSFX();
  profile.SaveOptionSound();
  // Heard only when effects are now on.
  SoundSFX::Play(SFXIndex::ButtonClick);
}

void PopupSetting::OnPressTitle() {
  SoundSFX::Play(SFXIndex::ButtonClick);
  PopupManager::Instance().Open(PopupType::PopupAppQuitCrossPromotion, {.enableBlocking = true});
}

void PopupSetting::OnPressGameQuit() {
  SoundSFX::Play(SFXIndex::ButtonClick);
  // The instance is asked for its scene only once it exists. Outside a level, or while
  // isFirstBoardSetting is set, the press does nothing beyond the click.
  const bool inGame = SceneControlManager::IsInstantiated() &&
                      SceneControlManager::Instance().CurrentSceneType == SceneType::Game;
  if (!inGame || GameMain::main == nullptr || GameMain::main->isFirstBoardSetting) return;
  GameMain::main->OnPressButtonExit();
}

void PopupSetting::OnPressHelpShiftFAQ() {
  // The address comes from the server table and may be empty; then only a warning is logged.
  const std::string& url = ServerDataTable::Instance().faqCsUrl;
  if (url.empty()) {
    Debug::LogWarning("help page: no address is set (help.page_url)");
    return;
  }
  if (platform::PlatformServices* services = AppServices::Get())
    services->DeviceServices().OpenUrl(url);
}

void PopupSetting::OnEventClose() {
  Popup::OnEventClose();
  // Only the in-level popup takes the banner away again; after a lobby one it stays.
  if (type == OptionMenuType::Game) AdsManager::Instance().ShowBanner(false);
}

}  // namespace plumvale
