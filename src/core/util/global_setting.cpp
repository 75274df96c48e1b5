/*
 * Loads the packed build record into the shared ConfigData and reports the system language.
 */
#include "core/util/global_setting.h"

#include "core/util/util_manager.h"

namespace plumvale {

void GlobalSetting::LoadConfigData() {
  const std::string text = UtilManager::GetResourcesStringFile("config.json.android");
  if (text.empty()) return;
  // Replaces the whole record, so a text that fails to parse resets it to the defaults.
  ConfigData = ConfigJson::FromJson(text);
}

platform::SystemLanguage GlobalSetting::GetSystemLanguage() {
  return platform::SystemLanguageFromEnvironment();
}

}  // namespace plumvale
