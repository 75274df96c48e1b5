/*
 * Fills in the labels of the generic text popup: SetText writes the non-empty strings to the
 * labels that exist, then passes each label present to SetFont, even one whose text was left
 * unchanged.
 */
#include "ui/popup_common.h"

#include "ui/localisation/localizing_string_manager.h"

namespace plumvale {

void PopupCommon::SetText(const std::string& title, const std::string& message,
                          const std::string& button) {
  if (tmpTextTitle && !title.empty()) tmpTextTitle->text = title;
  if (tmpTextMessage && !message.empty()) tmpTextMessage->text = message;
  if (tmpTextButton && !button.empty()) tmpTextButton->text = button;
  auto& strings = LocalizingStringManager::Instance();
  for (platform::Text* label : {tmpTextTitle.Get(), tmpTextMessage.Get(), tmpTextButton.Get()}) {
    if (label != nullptr) strings.SetFont(label);
  }
}

}  // namespace plumvale
