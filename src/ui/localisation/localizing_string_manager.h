#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/di/scene_singleton.h"
#include "platform/device/system_language.h"
#include "platform/ui/font_asset.h"

namespace platform {
class Text;
}

namespace plumvale {

// The interface texts in the player's language, by key, and the font of that language for a
// label. The language is read once, when the manager is made: `--lang CODE` first
// (languageOverride), else the setting "ui.language", else the system locale.
class LocalizingStringManager : public SceneSingleton<LocalizingStringManager> {
 public:
  // A column code ("kr", "zhcn") or a locale ("ko_KR", "zh-Hant"); empty for none.
  static inline std::string languageOverride;

  // The manager with its tables read: one first asked for while a template or scene is being
  // built reads them at once rather than when its creation hooks run, after the build.
  static LocalizingStringManager& Instance();

  std::shared_ptr<const platform::FontAsset> tmpFontDefault;
  std::shared_ptr<const platform::FontAsset> tmpFontJapanese, tmpFontKorean, tmpFontChineseSC,
      tmpFontChineseTC, tmpFontThai, tmpFontVietnamese, tmpFontRussian, tmpFontArabic;
  std::map<std::string, std::string> dicStringByKey;
  std::map<std::string, std::shared_ptr<const platform::FontMaterial>> dicMeterial;

  // The text of key in the player's language; empty when neither table has it.
  std::string GetLangValue(const std::string& key);
  // SetFont, then the label's text = GetLangValue(key).
  void SetLangValue(platform::Text* label, const std::string& key);
  // The text of key with "{0}", "{1}" ... standing for args, so each language places the numbers
  // where its grammar puts them.
  std::string GetLangValueFormat(const std::string& key, const std::vector<std::string>& args);
  // SetFont, then the label's text = GetLangValueFormat(key, args).
  void SetLangValueFormat(platform::Text* label, const std::string& key,
                          const std::vector<std::string>& args);
  // Gives the label the font of the player's language and keeps its material's style.
  void SetFont(platform::Text* label);

  platform::SystemLanguage Language() const { return language_; }
  const std::string& Column() const { return column_; }

  // Reads both tables for a language; runs when the manager is made. Tests call it again.
  void Build(platform::SystemLanguage language);
  // The tables' text: common first, then this game's (null skips a table).
  void BuildFromText(platform::SystemLanguage language, const std::string* commonJson,
                     const std::string* gameJson);

  // The language that `--lang`, the setting and the locale choose, in that order.
  static platform::SystemLanguage ChooseLanguage(const std::string& override,
                                                 const std::string& setting,
                                                 platform::SystemLanguage system);
  // "kr" -> Korean, "zhtw" -> ChineseTraditional; locales as the system reads them.
  static platform::SystemLanguage LanguageFromCode(const std::string& code);
  // The column of a language: Korean -> "kr", Chinese without a script -> "en".
  static std::string ColumnOf(platform::SystemLanguage language);
  // The fonts every manager starts with.
  void InstallDefaultFonts();

 protected:
  void Awake() override;

 private:
  std::shared_ptr<const platform::FontAsset> FontFor(platform::SystemLanguage language) const;
  // The fonts and the tables for the language chosen now, unless they are already read.
  void EnsureBuilt();
  bool built_ = false;
  platform::SystemLanguage language_ = platform::SystemLanguage::English;
  std::string column_ = "en";
  // Keys whose cell was empty and that show the English text; logged once each.
  std::set<std::string> englishFallbackKeys_;
};

}  // namespace plumvale
