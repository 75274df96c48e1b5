#pragma once

#include <string>

#include "platform/runtime/object.h"
#include "platform/ui/text.h"
#include "ui/popup.h"

namespace plumvale {

// The generic text popup; its kinds differ only in their buttons.
class PopupCommon : public Popup {
 public:
  platform::Ref<platform::Text> tmpTextTitle;
  platform::Ref<platform::Text> tmpTextMessage;
  // May be absent.
  platform::Ref<platform::Text> tmpTextButton;

  // Sets each label whose text is not empty, then fits all three to the player's language.
  void SetText(const std::string& title, const std::string& message, const std::string& button);
};

class PopupCommonYesNo : public PopupCommon {};
class PopupCommonInfo : public PopupCommon {};
class PopupCommonAlarm : public PopupCommon {};

}  // namespace plumvale
