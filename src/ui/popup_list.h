#pragma once

#include <map>
#include <string>
#include <vector>

#include "level/popup_type.h"
#include "platform/runtime/component.h"

namespace plumvale {

// The popup registry: entry i of listPopupType pairs with the template named by entry i of
// listPopupObject. A type missing from the lists falls back to the template named after its
// member ("PopupCommonAlarm"), so a screen can register its popup on its own.
class PopupList : public platform::Component {
 public:
  std::vector<PopupType> listPopupType;
  std::vector<std::string> listPopupObject;
  std::map<PopupType, std::string> dicPopupList;

  // The template name of the type, or empty when none is registered.
  std::string GetPopup(PopupType type) const;

 protected:
  void Awake() override;
};

}  // namespace plumvale
