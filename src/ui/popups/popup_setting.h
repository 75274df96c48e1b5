#pragma once

#include "platform/runtime/game_object.h"
#include "platform/runtime/object.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "ui/popup.h"
#include "ui/ui_option_button.h"

namespace plumvale {

// The settings: music and sound effects, the device id and version, the help page, and the way
// out: the quit question in the lobby, leaving the level in a level.
class PopupSetting : public Popup {
 public:
  using OptionMenuType = UIOptionButton::OptionMenuType;

  platform::Ref<platform::GameObject> buttonHome;
  platform::Ref<platform::GameObject> buttonQuit;
  // May be absent.
  platform::Ref<platform::Text> DebugBuildVersion;
  platform::Ref<platform::GameObject> ObjGroupOption;
  // On while the sound is off.
  platform::Ref<platform::Toggle> ToggleSoundBGMButton;
  platform::Ref<platform::Toggle> ToggleSoundEffectButton;
  platform::Ref<platform::Text> deviceID;

  OptionMenuType type = OptionMenuType::Lobby;

  // Called right after the popup opens.
  void SetPopup(OptionMenuType menuType);

  void OnToggleSoundBGMButton(bool on);
  void OnToggleSoundEffectButton(bool on);
  // Lobby: the quit question.
  void OnPressTitle();
  // Level: leave the level.
  void OnPressGameQuit();
  void OnPressHelpShiftFAQ();
  void OnEventClose() override;

 protected:
  void OnEnable() override;
};

}  // namespace plumvale
