/*
 * Opens the settings popup with this button's menu type, after cancelling the booster if a game
 * exists and its CanIWait agrees.
 */
#include "ui/ui_option_button.h"

#include "play/game_main.h"
#include "ui/popup_manager.h"
#include "ui/popups/popup_setting.h"
#include "ui/ui_manager.h"

namespace plumvale {

void UIOptionButton::OnPressMainButton() {
  if (GameMain::main != nullptr && GameMain::main->CanIWait())
    UIManager::Instance().CancelBooster();
  Popup* popup = PopupManager::Instance().Open(PopupType::PopupSetting, {.enableBlocking = true});
  // A null or different popup fails the cast and is left without a menu type.
  if (auto* setting = dynamic_cast<PopupSetting*>(popup)) setting->SetPopup(optionMenuType);
}

}  // namespace plumvale
