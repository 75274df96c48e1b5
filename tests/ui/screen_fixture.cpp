/*
 * Finds the popup types that can be opened and gives an opened popup its contents. A type is kept
 * when a template is registered under its name, so registration has to come before the question.
 * Filling tries the popup against each known class and calls that class's setter; a popup of
 * another class stays as it opened.
 */
#include "tests/ui/screen_fixture.h"

#include "platform/runtime/templates.h"
#include "ui/localisation/localizing_string_manager.h"
#include "ui/popup_common.h"
#include "ui/popups/popup_game_clear_new.h"
#include "ui/popups/popup_game_quit.h"
#include "ui/popups/popup_game_start.h"
#include "ui/popups/popup_in_game_item_store.h"
#include "ui/popups/popup_reward_items.h"
#include "ui/popups/popup_setting.h"

namespace plumvale::test {

std::vector<PopupType> PopupsWithLayouts() {
  std::vector<PopupType> types;
  for (int i = 0; i < static_cast<int>(PopupType::Max); ++i) {
    const auto type = static_cast<PopupType>(i);
    if (platform::Templates::Has(PopupTypeName(type))) types.push_back(type);
  }
  return types;
}

void FillAsOpened(Popup* popup, bool longest) {
  LocalizingStringManager& strings = LocalizingStringManager::Instance();
  // One class serves several types, so m_PopupType chooses the words; a type other than these
  // three keeps its text.
  if (auto* common = dynamic_cast<PopupCommon*>(popup)) {
    if (popup->m_PopupType == PopupType::PopupCommonYesNo)
      common->SetText(strings.GetLangValue("Popup_QuitTitle"),
                      strings.GetLangValue("Popup_QuitMessage"), {});
    else if (popup->m_PopupType == PopupType::PopupCommonInfo)
      common->SetText(strings.GetLangValue("Popup_CoinsTitle"),
                      strings.GetLangValue("Popup_CoinsMessage"), {});
    else if (popup->m_PopupType == PopupType::PopupCommonAlarm)
      common->SetText(strings.GetLangValue("Common_ConnectionLost_Title"),
                      strings.GetLangValue("Common_ConnectionLost_Message"), {});
  }
  if (auto* start = dynamic_cast<PopupGameStart*>(popup))
    start->SetPopupLevelStart(longest ? 1400 : 12);
  // The long form takes the widest seven-digit score, 9,999,999, and a four-digit level, to show
  // whether the labels hold them.
  if (auto* clear = dynamic_cast<PopupGameClearNew*>(popup))
    clear->SetPopupLevelSuccess(longest ? 9'999'999 : 42'380, longest ? 1400 : 12, 3);
  if (auto* tutorial = dynamic_cast<PopupLiteTutorial*>(popup)) tutorial->SetData(0);
  if (auto* store = dynamic_cast<PopupInGameItemStore*>(popup))
    store->SetPopup(BoosterType::Hammer, false);
  if (auto* reward = dynamic_cast<PopupRewardItems*>(popup))
    reward->SetData(ServerItemIndex::Coin, longest ? 50 : 3, true);
  if (auto* setting = dynamic_cast<PopupSetting*>(popup))
    setting->SetPopup(UIOptionButton::OptionMenuType::Game);
}

}  // namespace plumvale::test
