#pragma once
// The device language, read from the locale environment (LANGUAGE, LC_ALL, LC_MESSAGES, LANG).

#include <string_view>

#include "platform/files/data_locations.h"

namespace platform {

enum class SystemLanguage {
  Unknown,
  English,
  Korean,
  Japanese,
  French,
  Italian,
  German,
  Spanish,
  Russian,
  Indonesian,
  Portuguese,
  Arabic,
  Chinese,  // no script given
  ChineseSimplified,
  ChineseTraditional,
  Thai,
  Finnish,
  Dutch,
  Turkish,
  Vietnamese,
  Ukrainian,
  Polish,
  Swedish,
  Norwegian,
  Danish,
  Czech,
  Greek,
  Hungarian,
  Hebrew,
  Romanian,
};

const char* SystemLanguageName(SystemLanguage language);

// "de_DE.UTF-8" -> German, "zh_TW" -> ChineseTraditional, "zh-Hans" -> ChineseSimplified,
// "C" / "POSIX" / empty -> English.
SystemLanguage LanguageFromLocale(std::string_view locale);
SystemLanguage SystemLanguageFromEnvironment(const EnvReader& env = ProcessEnv());

}  // namespace platform
