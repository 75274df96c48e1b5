#include "ui/ui_option_button.h"

#include "play/game_main.h"
#include "ui/popup_manager.h"
#include "ui/ui_manager.h"

namespace plumvale {

void UIOptionButton::OnPressMainButton() {
  if (GameMain::main != nullptr && GameMain::main->CanIWait())
    UIManager::Instance().CancelBooster();
  PopupManager::Instance().Open(PopupType::PopupSetting, true, {}, {}, {}, false, false, false,
                                false, false, true);
}

}  // namespace plumvale
