/*
 * Works out the user's language from locale settings and gives languages their names.
 * SystemLanguageFromEnvironment picks the first usable variable and LanguageFromLocale normalises
 * and maps its value. Missing settings and the "C" locale mean English, while a locale that is set
 * but not recognised means Unknown.
 */
#include "platform/device/system_language.h"

#include <cctype>
#include <string>
#include <utility>

namespace platform {

// The switch has no default, so a compiler can warn when a new enumerator lacks a name. The final
// return covers values outside the enumeration.
const char* SystemLanguageName(SystemLanguage language) {
  switch (language) {
    case SystemLanguage::Unknown:
      return "Unknown";
    case SystemLanguage::English:
      return "English";
    case SystemLanguage::Korean:
      return "Korean";
    case SystemLanguage::Japanese:
      return "Japanese";
    case SystemLanguage::French:
      return "French";
    case SystemLanguage::Italian:
      return "Italian";
    case SystemLanguage::German:
      return "German";
    case SystemLanguage::Spanish:
      return "Spanish";
    case SystemLanguage::Russian:
      return "Russian";
    case SystemLanguage::Indonesian:
      return "Indonesian";
    case SystemLanguage::Portuguese:
      return "Portuguese";
    case SystemLanguage::Arabic:
      return "Arabic";
    case SystemLanguage::Chinese:
      return "Chinese";
    case SystemLanguage::ChineseSimplified:
      return "ChineseSimplified";
    case SystemLanguage::ChineseTraditional:
      return "ChineseTraditional";
    case SystemLanguage::Thai:
      return "Thai";
    case SystemLanguage::Finnish:
      return "Finnish";
    case SystemLanguage::Dutch:
      return "Dutch";
    case SystemLanguage::Turkish:
      return "Turkish";
    case SystemLanguage::Vietnamese:
      return "Vietnamese";
    case SystemLanguage::Ukrainian:
      return "Ukrainian";
    case SystemLanguage::Polish:
      return "Polish";
    case SystemLanguage::Swedish:
      return "Swedish";
    case SystemLanguage::Norwegian:
      return "Norwegian";
    case SystemLanguage::Danish:
      return "Danish";
    case SystemLanguage::Czech:
      return "Czech";
    case SystemLanguage::Greek:
      return "Greek";
    case SystemLanguage::Hungarian:
      return "Hungarian";
    case SystemLanguage::Hebrew:
      return "Hebrew";
    case SystemLanguage::Romanian:
      return "Romanian";
  }
  return "Unknown";
}

SystemLanguage LanguageFromLocale(std::string_view locale) {
  // Drop the encoding and modifier: "pt_BR.UTF-8@euro" -> "pt_BR".
  auto cut = locale.find_first_of(".@");
  if (cut != std::string_view::npos) locale = locale.substr(0, cut);
  std::string lower;
  for (char c : locale) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Lets "zh-Hant-TW" and "zh_Hant_TW" take the same path, both as "zh_hant_tw".
  for (auto& c : lower) {
    if (c == '-') c = '_';
  }
  // "C.UTF-8" arrives here as "c", since the encoding has been cut off.
  if (lower.empty() || lower == "c" || lower == "posix") return SystemLanguage::English;
  // "pt_br" splits into "pt" and "br". Without a separator the whole text is the language.
  std::string lang = lower.substr(0, lower.find('_'));
  // The size test is needed: with no separator, substr would start past the end and throw.
  std::string rest = lower.size() > lang.size() ? lower.substr(lang.size() + 1) : std::string();
  if (lang == "zh") {
    // Scripts are matched by prefix because a region may follow, as in "hant_tw". Regions must
    // match whole, so "hans_hk" misses "hk" here and is read as simplified below.
    if (rest.starts_with("hant") || rest == "tw" || rest == "hk" || rest == "mo")
      return SystemLanguage::ChineseTraditional;
    if (rest.starts_with("hans") || rest == "cn" || rest == "sg")
      return SystemLanguage::ChineseSimplified;
    // A bare "zh" or another region does not settle the script.
    return SystemLanguage::Chinese;
  }
  // Several codes may share a language: "id" and "in", "he" and "iw", and "nb", "nn" and "no". The
  // region plays no part for these entries.
  static const std::pair<const char*, SystemLanguage> TABLE[] = {
      {"en", SystemLanguage::English},    {"ko", SystemLanguage::Korean},
      {"ja", SystemLanguage::Japanese},   {"fr", SystemLanguage::French},
      {"it", SystemLanguage::Italian},    {"de", SystemLanguage::German},
      {"es", SystemLanguage::Spanish},    {"ru", SystemLanguage::Russian},
      {"id", SystemLanguage::Indonesian}, {"in", SystemLanguage::Indonesian},
      {"pt", SystemLanguage::Portuguese}, {"ar", SystemLanguage::Arabic},
      {"th", SystemLanguage::Thai},       {"fi", SystemLanguage::Finnish},
      {"nl", SystemLanguage::Dutch},      {"tr", SystemLanguage::Turkish},
      {"vi", SystemLanguage::Vietnamese}, {"uk", SystemLanguage::Ukrainian},
      {"pl", SystemLanguage::Polish},     {"sv", SystemLanguage::Swedish},
      {"nb", SystemLanguage::Norwegian},  {"nn", SystemLanguage::Norwegian},
      {"no", SystemLanguage::Norwegian},  {"da", SystemLanguage::Danish},
      {"cs", SystemLanguage::Czech},      {"el", SystemLanguage::Greek},
      {"hu", SystemLanguage::Hungarian},  {"he", SystemLanguage::Hebrew},
      {"iw", SystemLanguage::Hebrew},     {"ro", SystemLanguage::Romanian},
  };
  for (const auto& [code, language] : TABLE) {
    // lang is a std::string, so this compares the text and not pointers.
    if (lang == code) return language;
  }
  return SystemLanguage::Unknown;
}

SystemLanguage SystemLanguageFromEnvironment(const EnvReader& env) {
  // LANGUAGE is a colon list of preferences; the first entry wins.
  if (auto v = env("LANGUAGE"); v && !v->empty()) {
    std::string first = v->substr(0, v->find(':'));
    // A value such as ":de" has an empty first entry and falls through to the variables below. An
    // unrecognised first entry returns Unknown without trying the next one.
    if (!first.empty()) return LanguageFromLocale(first);
  }
  // Tried in this order, and a variable that is set but empty counts as unset. The first non-empty
  // one decides, even if its language is not recognised.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (auto v = env(name); v && !v->empty()) return LanguageFromLocale(*v);
  }
  return SystemLanguage::English;
}

}  // namespace platform
