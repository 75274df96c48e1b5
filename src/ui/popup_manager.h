#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/di/scene_singleton.h"
#include "ui/popup.h"
#include "ui/popup_type.h"

namespace plumvale {

// The popup stack for the whole run. A popup of a type is made from the template named after
// the type's member ("PopupCommonAlarm").
class PopupManager : public SceneSingleton<PopupManager> {
 public:
  Popup* Open(PopupType type, bool enableBackCloseButton = true,
              std::function<void()> actionCloseEvent = {}, std::function<void()> actionEvent = {},
              std::function<void()> actionNegativeEvent = {}, bool holdEventOK = false,
              bool holdEventNegative = false, bool isReserve = false,
              bool enableOverlapPopup = false, bool disableBackKey = false,
              bool enableBlocking = false);
  Popup* OpenCommonPopup(PopupType type, std::string title, std::string message,
                         std::function<void()> actionCloseEvent = {},
                         std::function<void()> actionEvent = {},
                         std::function<void()> actionNegativeEvent = {},
                         bool enableBackCloseButton = true, bool disableBackKey = false,
                         bool enableBlocking = false);

  // Closes one popup (the top one when it is on top), running its close action when asked.
  void Close(Popup* popup, bool useCloseEvent = true);
  // Closes every open popup from the top down; close actions run only when UseCloseEvent is true.
  void CloseAllPopup(bool UseCloseEvent);

  Popup* CurrentPopup() const;
  PopupType CurrentPopupType() const;
  int OpenCount() const;
  // True while any popup is open; the board input refuses swaps meanwhile.
  bool IsOpenPopupNow() const { return OpenCount() > 0; }

 private:
  void DropDead();
  std::vector<platform::Ref<Popup>> stack_;
};

}  // namespace plumvale
