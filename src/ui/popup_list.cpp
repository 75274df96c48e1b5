/*
 * Resolves a popup type to a template name: Awake builds the map from the two parallel lists, and
 * GetPopup tries it first, then the type's own name.
 */
#include "ui/popup_list.h"

#include <algorithm>

#include "core/debug/debug.h"
#include "platform/runtime/templates.h"

namespace plumvale {

void PopupList::Awake() {
  dicPopupList.clear();
  const std::size_t n = std::min(listPopupType.size(), listPopupObject.size());
  if (listPopupType.size() != listPopupObject.size())
    Debug::LogWarning("PopupList: the type and template lists differ in length");
  // emplace keeps the first entry when a type is listed twice.
  for (std::size_t i = 0; i < n; ++i) dicPopupList.emplace(listPopupType[i], listPopupObject[i]);
}

std::string PopupList::GetPopup(PopupType type) const {
  if (auto it = dicPopupList.find(type); it != dicPopupList.end()) return it->second;
  const std::string name(PopupTypeName(type));
  if (!name.empty() && platform::Templates::Has(name)) return name;
  return {};
}

}  // namespace plumvale
