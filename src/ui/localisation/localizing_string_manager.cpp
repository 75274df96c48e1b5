/*
 * Merges two language tables into one dictionary of texts by key, and gives labels the text and
 * font of the chosen language. Instance and Awake both go through EnsureBuilt, which installs the
 * fonts, picks a language and calls Build; Build loads the packed JSON and BuildFromText fills
 * dicStringByKey, the common table first and the game's over it. The lookups then read that
 * dictionary, and the label setters call SetFont before they set the text. The language stays in
 * language_ and column_ until a build runs again.
 */
#include "ui/localisation/localizing_string_manager.h"

#include <algorithm>
#include <cctype>

#include "core/debug/debug.h"
#include "core/debug/log_text.h"
#include "core/di/app_services.h"
#include "platform/files/resources.h"
#include "platform/services/platform_services.h"
#include "platform/settings/settings.h"
#include "platform/ui/text.h"
#include "ui/localisation/lang_tables.h"

namespace plumvale {

using platform::SystemLanguage;

namespace {
constexpr std::size_t MATERIAL_SUFFIX_LENGTH = 9;  // " Material"

// An asset with an empty language carries no language tag; of the default fonts only the Japanese,
// Korean and two Chinese ones have a tag.
std::shared_ptr<const platform::FontAsset> Font(std::string name, std::string language = {}) {
  return std::make_shared<const platform::FontAsset>(
      platform::FontAsset{std::move(name), std::move(language)});
}

// Runs once per table on the same out and fallback, so a row of the later table replaces the
// earlier one's text. The key's old fallback mark is erased first, so the mark describes the row
// that won. For example, a common row with an empty "fr" cell stores its English and is marked; a
// game row of the same key with French text then replaces it and clears the mark.
template <typename Table>
void Fill(std::map<std::string, std::string>& out, std::set<std::string>& fallback,
          const Table& table, const std::string& column) {
  for (const auto& row : table.Rows()) {
    std::string text = row.Cell(column);
    fallback.erase(row.key);
    // A row with neither a cell nor English text is stored as an empty string and not marked, so
    // looking it up logs nothing.
    if (text.empty() && !row.en.empty()) {
      text = row.en;
      fallback.insert(row.key);
    }
    out[row.key] = std::move(text);
  }
}
}  // namespace

// SetFont builds material names from these font names, so a renamed font also needs its styled
// materials under the new name in "Fonts/".
void LocalizingStringManager::InstallDefaultFonts() {
  tmpFontDefault = Font("DejaVuSans SDF");
  tmpFontJapanese = Font("NotoSansCJK-JP SDF", "ja");
  tmpFontKorean = Font("NotoSansCJK-KR SDF", "kr");
  tmpFontChineseSC = Font("NotoSansCJK-SC SDF", "zhcn");
  tmpFontChineseTC = Font("NotoSansCJK-TC SDF", "zhtw");
  tmpFontThai = Font("NotoSansThai SDF");
  tmpFontVietnamese = Font("DejaVuSans-Vietnamese SDF");
  tmpFontRussian = Font("DejaVuSans-Cyrillic SDF");
  tmpFontArabic = Font("NotoSansArabic SDF");
}

LocalizingStringManager& LocalizingStringManager::Instance() {
  LocalizingStringManager& strings = SceneSingleton<LocalizingStringManager>::Instance();
  strings.EnsureBuilt();
  return strings;
}

// Whichever of Awake and Instance comes first does the build; the other finds built_ set and
// returns.
void LocalizingStringManager::Awake() {
  SceneSingleton<LocalizingStringManager>::Awake();
  EnsureBuilt();
}

// Only tmpFontDefault is tested: a manager that already has a default font keeps all its font
// fields as they are. Without platform services the setting stays empty, and the system language
// decides unless there is an override.
void LocalizingStringManager::EnsureBuilt() {
  if (built_) return;
  if (!tmpFontDefault) InstallDefaultFonts();
  std::string setting;
  if (platform::PlatformServices* services = AppServices::Get())
    setting = services->AppSettings().GetString("ui.language");
  Build(ChooseLanguage(languageOverride, setting, platform::SystemLanguageFromEnvironment()));
}

// Case is ignored for the four codes handled here, so "KR" and "kr" both give Korean. Other codes
// go to the locale reader in their original spelling.
SystemLanguage LocalizingStringManager::LanguageFromCode(const std::string& code) {
  std::string lower = code;
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which a
  // plain char can hold for non-ASCII bytes.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (lower == "kr") return SystemLanguage::Korean;
  if (lower == "zhcn") return SystemLanguage::ChineseSimplified;
  if (lower == "zhtw") return SystemLanguage::ChineseTraditional;
  if (lower == "zh") return SystemLanguage::Chinese;
  return platform::LanguageFromLocale(code);
}

// A non-empty override wins whatever LanguageFromCode makes of it; the setting is not tried as a
// second chance.
SystemLanguage LocalizingStringManager::ChooseLanguage(const std::string& override,
                                                       const std::string& setting,
                                                       SystemLanguage system) {
  if (!override.empty()) return LanguageFromCode(override);
  if (!setting.empty()) return LanguageFromCode(setting);
  return system;
}

std::string LocalizingStringManager::ColumnOf(SystemLanguage language) {
  switch (language) {
    case SystemLanguage::Korean:
      return "kr";
    case SystemLanguage::Japanese:
      return "ja";
    case SystemLanguage::French:
      return "fr";
    case SystemLanguage::Italian:
      return "it";
    case SystemLanguage::German:
      return "de";
    case SystemLanguage::Spanish:
      return "es";
    case SystemLanguage::Russian:
      return "ru";
    case SystemLanguage::Indonesian:
      return "id";
    case SystemLanguage::Portuguese:
      return "pt";
    case SystemLanguage::Arabic:
      return "ar";
    case SystemLanguage::ChineseSimplified:
      return "zhcn";
    case SystemLanguage::ChineseTraditional:
      return "zhtw";
    case SystemLanguage::Thai:
      return "th";
    case SystemLanguage::Finnish:
      return "fi";
    case SystemLanguage::Dutch:
      return "nl";
    case SystemLanguage::Turkish:
      return "tr";
    case SystemLanguage::Vietnamese:
      return "vi";
    case SystemLanguage::Ukrainian:
      return "uk";
    case SystemLanguage::Polish:
      return "pl";
    // Chinese without a script lands here, while FontFor gives it the Simplified font, so it shows
    // English text in that font.
    default:
      return "en";
  }
}

// Empty text counts as a missing table: it is logged and passed on as null, and the other table is
// still read.
void LocalizingStringManager::Build(SystemLanguage language) {
  platform::Resources fallbackResources(platform::Resources::DefaultRoot());
  // Points at the local resources until the services offer theirs, so the tables can be read
  // before services exist.
  const platform::Resources* packed = &fallbackResources;
  if (platform::PlatformServices* services = AppServices::Get()) packed = &services->Packed();
  const std::string common = packed->LoadText(LangZinnetCommon::RESOURCE);
  const std::string game = packed->LoadText(LangPlumvale::RESOURCE);
  if (common.empty())
    Debug::LogWarningFormat("Localising: {0} is missing", std::string(LangZinnetCommon::RESOURCE));
  if (game.empty())
    Debug::LogWarningFormat("Localising: {0} is missing", std::string(LangPlumvale::RESOURCE));
  BuildFromText(language, common.empty() ? nullptr : &common, game.empty() ? nullptr : &game);
}

void LocalizingStringManager::BuildFromText(SystemLanguage language, const std::string* commonJson,
                                            const std::string* gameJson) {
  // A direct call counts as the build too, so a later EnsureBuilt does not replace these tables.
  // dicMeterial is kept, since its keys hold the full font name and stay valid across languages.
  built_ = true;
  language_ = language;
  column_ = ColumnOf(language);
  dicStringByKey.clear();
  englishFallbackKeys_.clear();
  if (commonJson != nullptr) {
    LangZinnetCommon table;
    table.LoadJson(*commonJson);
    Fill(dicStringByKey, englishFallbackKeys_, table, column_);
  }
  if (gameJson != nullptr) {
    LangPlumvale table;
    table.LoadJson(*gameJson);
    Fill(dicStringByKey, englishFallbackKeys_, table, column_);
  }
}

std::string LocalizingStringManager::GetLangValue(const std::string& key) {
  auto it = dicStringByKey.find(key);
  if (it == dicStringByKey.end()) return {};
  // erase returns 1 only while the key is still marked, so the warning comes at the first lookup
  // after a build and later ones are silent.
  if (englishFallbackKeys_.erase(key) > 0)
    Debug::LogWarningFormat("Localising: {0} has no {1} text; English is shown", key, column_);
  return it->second;
}

// A key without text blanks the label here, unlike LocalizingText::Refresh, which leaves the
// label's text alone.
void LocalizingStringManager::SetLangValue(platform::Text* label, const std::string& key) {
  if (label == nullptr) return;
  SetFont(label);
  label->text = GetLangValue(key);
}

std::string LocalizingStringManager::GetLangValueFormat(const std::string& key,
                                                        const std::vector<std::string>& args) {
  const std::string format = GetLangValue(key);
  if (format.empty()) return {};
  return debug::FormatComposite(format, args);
}

void LocalizingStringManager::SetLangValueFormat(platform::Text* label, const std::string& key,
                                                 const std::vector<std::string>& args) {
  if (label == nullptr) return;
  SetFont(label);
  label->text = GetLangValueFormat(key, args);
}

std::shared_ptr<const platform::FontAsset> LocalizingStringManager::FontFor(
    SystemLanguage language) const {
  switch (language) {
    case SystemLanguage::Arabic:
      return tmpFontArabic;
    case SystemLanguage::Chinese:
    case SystemLanguage::ChineseSimplified:
      return tmpFontChineseSC;
    case SystemLanguage::Japanese:
      return tmpFontJapanese;
    case SystemLanguage::Korean:
      return tmpFontKorean;
    case SystemLanguage::Russian:
      return tmpFontRussian;
    case SystemLanguage::Thai:
      return tmpFontThai;
    case SystemLanguage::Vietnamese:
      return tmpFontVietnamese;
    case SystemLanguage::ChineseTraditional:
      return tmpFontChineseTC;
    default:
      return tmpFontDefault;
  }
}

// Must list the same languages as the cases of FontFor that do not return the default. A language
// added only there would still get tmpFontDefault in SetFont.
static bool UsesOwnFont(SystemLanguage language) {
  switch (language) {
    case SystemLanguage::Arabic:
    case SystemLanguage::Chinese:
    case SystemLanguage::ChineseSimplified:
    case SystemLanguage::Japanese:
    case SystemLanguage::Korean:
    case SystemLanguage::Russian:
    case SystemLanguage::Thai:
    case SystemLanguage::Vietnamese:
    case SystemLanguage::ChineseTraditional:
      return true;
    default:
      return false;
  }
}

void LocalizingStringManager::SetFont(platform::Text* label) {
  if (label == nullptr || !label->font) return;
  // Style materials are named after their font followed by the style. A material whose name
  // does not start with a whole font name has no style to carry over.
  const std::string& fontName = label->font->name;
  // The suffix must be taken before the font changes, because fontName refers into the old font
  // asset, which the assignment may release. With font "DejaVuSans SDF" and material "DejaVuSans
  // SDF Outline Material" the suffix is " Outline Material"; in Korean the key becomes
  // "NotoSansCJK-KR SDF Outline Material".
  std::string suffix;
  if (label->fontSharedMaterial && label->fontSharedMaterial->name.size() >= fontName.size())
    suffix = label->fontSharedMaterial->name.substr(fontName.size());
  if (UsesOwnFont(language_)) {
    if (auto own = FontFor(language_)) label->font = own;
  } else if (tmpFontDefault) {
    label->font = tmpFontDefault;
  }
  // Nine characters or fewer leave no room for a style beside " Material", so the label's material
  // is not touched.
  if (suffix.size() <= MATERIAL_SUFFIX_LENGTH) return;
  const std::string key = label->font->name + suffix;
  auto cached = dicMeterial.find(key);
  if (cached != dicMeterial.end()) {
    label->fontSharedMaterial = cached->second;
    return;
  }
  auto material = platform::FontMaterials::Load("Fonts/" + key);
  // A failed load leaves the current material in place and is not cached, so the next label with
  // this key tries again.
  if (!material) return;
  dicMeterial[key] = material;
  label->fontSharedMaterial = material;
}

}  // namespace plumvale
