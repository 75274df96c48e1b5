/*
 * Gives the label beside this component the language's font, even when StringKey is empty, and
 * then replaces its text if the lookup finds some.
 */
#include "ui/localisation/localizing_text.h"

#include "platform/ui/text.h"
#include "ui/localisation/localizing_string_manager.h"

namespace plumvale {

void LocalizingText::Refresh() {
  auto* label = GetComponent<platform::Text>();
  if (label == nullptr) return;
  auto& strings = LocalizingStringManager::Instance();
  strings.SetFont(label);
  if (StringKey.empty()) return;
  std::string value = strings.GetLangValue(StringKey);
  if (!value.empty()) label->text = std::move(value);
}

}  // namespace plumvale
