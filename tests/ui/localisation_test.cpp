// Texts by key in the player's language, the fonts of each language, and the packed tables.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/game_object.h"
#include "platform/ui/text.h"
#include "support/headless_app.h"
#include "ui/localisation/lang_tables.h"
#include "ui/localisation/localizing_string_manager.h"
#include "ui/localisation/localizing_text.h"

namespace plumvale::test {
namespace {

using platform::SystemLanguage;

// Each key covers one lookup case: "Both" is in both tables, "CommonOnly" in this one alone,
// "NoKorean" has an empty Korean cell, and "Blank" is empty in English too. No row has a Russian
// cell, which LanguageTable relies on.
const std::string COMMON = R"({"dataArray":[
  {"key":"Both","en":"common both","kr":"공통","uk":"спільне","zhcn":"共同"},
  {"key":"CommonOnly","en":"common only","kr":"공통만","uk":"лише спільне"},
  {"key":"NoKorean","en":"english only","kr":""},
  {"key":"Blank","en":"","kr":""}]})";
// Repeats only "Both", with other words, so a result shows which table it came from.
const std::string GAME = R"({"dataArray":[
  {"key":"Both","en":"game both","kr":"게임","uk":"гра","zhcn":"游戏"}]})";

// Feeds small tables to the shared string manager and makes labels for it to change.
class Localisation : public AppTest {
 public:
  // Rebuilds the one shared instance and returns it. A second call changes the language behind
  // every reference handed out before, so a test should finish with one language before it asks
  // for the next.
  LocalizingStringManager& Strings(SystemLanguage language) {
    auto& strings = LocalizingStringManager::Instance();
    strings.BuildFromText(language, &COMMON, &GAME);
    return strings;
  }
  // Makes a label with its own font object. An empty materialName leaves the material as the
  // component made it, for the tests that look only at the font.
  platform::Text* Label(const std::string& fontName, const std::string& materialName) {
    auto* text = platform::GameObject::Create("Label")->AddComponent<platform::Text>();
    text->text = "template text";
    text->font = std::make_shared<platform::FontAsset>(platform::FontAsset{fontName, ""});
    if (!materialName.empty())
      text->fontSharedMaterial =
          std::make_shared<platform::FontMaterial>(platform::FontMaterial{materialName, 0});
    return text;
  }
};

// The override works per key, not per table: "CommonOnly" must survive although the game table
// lacks it. A key found in neither table gives an empty string.
TEST_F(Localisation, GameTableOverridesTheCommonOneKeyByKey) {
  auto& strings = Strings(SystemLanguage::English);
  EXPECT_EQ(strings.GetLangValue("Both"), "game both");
  EXPECT_EQ(strings.GetLangValue("CommonOnly"), "common only");
  EXPECT_EQ(strings.GetLangValue("Missing"), "");
}

// The text column and the font are chosen separately, so each case names both.
struct LanguageCase {
  SystemLanguage language;
  const char* column;
  const char* both;
  const char* font;
};

// Plain Chinese reads the English column but still takes a Chinese font, and Swedish has no column
// and uses English with the Latin font. Russian keeps its own column "ru"; as the tables have no
// such cell, the text falls back to "game both" while the font is still the Cyrillic one.
TEST_F(Localisation, LanguageTable) {
  const std::vector<LanguageCase> cases = {
      {SystemLanguage::Chinese, "en", "game both", "NotoSansCJK-SC SDF"},
      {SystemLanguage::ChineseSimplified, "zhcn", "游戏", "NotoSansCJK-SC SDF"},
      {SystemLanguage::Ukrainian, "uk", "гра", "DejaVuSans SDF"},
      {SystemLanguage::Korean, "kr", "게임", "NotoSansCJK-KR SDF"},
      {SystemLanguage::Swedish, "en", "game both", "DejaVuSans SDF"},
      {SystemLanguage::Russian, "ru", "game both", "DejaVuSans-Cyrillic SDF"},
  };
  for (const LanguageCase& c : cases) {
    SCOPED_TRACE(c.column);
    auto& strings = Strings(c.language);
    EXPECT_EQ(strings.Column(), c.column);
    EXPECT_EQ(strings.GetLangValue("Both"), c.both);
    // A fresh label for each language, so the font starts from the same name and is not left over
    // from the case before.
    platform::Text* label = Label("DejaVuSans SDF", "");
    strings.SetFont(label);
    EXPECT_EQ(label->font->name, c.font);
  }
}

// The fallback goes from the language's cell to English, and from an empty English to the text
// already on the label. That last step belongs to LocalizingText; SetLangValue with an unknown key
// writes the empty string instead.
TEST_F(Localisation, EmptyCellShowsEnglishAndEmptyEnglishKeepsTheTemplate) {
  auto& strings = Strings(SystemLanguage::Korean);
  EXPECT_EQ(strings.GetLangValue("NoKorean"), "english only");
  auto* go = platform::GameObject::Create("Localised");
  auto* label = go->AddComponent<platform::Text>();
  label->text = "template text";
  go->AddComponent<LocalizingText>()->StringKey = "Blank";
  // The component applies its key when the frame runs, so the label is read only after the step.
  app.StepFrames(1);
  EXPECT_EQ(label->text, "template text");
  go->GetComponent<LocalizingText>()->StringKey = "CommonOnly";
  // Applies the changed key at once, without another frame.
  go->GetComponent<LocalizingText>()->Refresh();
  EXPECT_EQ(label->text, "공통만");
  // Setting a key that no table has empties the label.
  strings.SetLangValue(label, "Missing");
  EXPECT_EQ(label->text, "");
}

// The first non-empty source wins: "kr" beats "de", and with both empty the locale's French is
// taken. The flag may be written as a locale like "zh_TW" or as a column name like "zhcn".
TEST_F(Localisation, LanguageComesFromTheFlagThenTheSettingThenTheLocale) {
  using M = LocalizingStringManager;
  EXPECT_EQ(M::ChooseLanguage("kr", "de", SystemLanguage::French), SystemLanguage::Korean);
  EXPECT_EQ(M::ChooseLanguage("", "de", SystemLanguage::French), SystemLanguage::German);
  EXPECT_EQ(M::ChooseLanguage("", "", SystemLanguage::French), SystemLanguage::French);
  EXPECT_EQ(M::ChooseLanguage("zh_TW", "", SystemLanguage::French),
            SystemLanguage::ChineseTraditional);
  EXPECT_EQ(M::ChooseLanguage("zhcn", "", SystemLanguage::French),
            SystemLanguage::ChineseSimplified);
}

// A material's style is what follows the font's name in its own name. "DejaVuSans SDF Outline
// Thick" without "DejaVuSans SDF" leaves " Outline Thick", and behind the new font this gives
// "NotoSansCJK-KR SDF Outline Thick", looked up under "Fonts/".
TEST_F(Localisation, StyleMaterialFollowsTheNewFont) {
  // The registry and its load count are static, so they are cleared here and again at the end to
  // keep other tests apart.
  platform::FontMaterials::Clear();
  auto& strings = Strings(SystemLanguage::Korean);
  // " Material" only: the font changes, the material stays.
  platform::Text* plain = Label("DejaVuSans SDF", "DejaVuSans SDF Material");
  strings.SetFont(plain);
  EXPECT_EQ(plain->font->name, "NotoSansCJK-KR SDF");
  EXPECT_EQ(plain->fontSharedMaterial->name, "DejaVuSans SDF Material");
  // A longer style without a material for the new font keeps its material.
  platform::Text* styled = Label("DejaVuSans SDF", "DejaVuSans SDF Outline Thick");
  // Runs before the material is registered below; the lookup must find nothing for the old
  // material to stay.
  strings.SetFont(styled);
  EXPECT_EQ(styled->fontSharedMaterial->name, "DejaVuSans SDF Outline Thick");
  // With the resource it takes it, loaded once however many labels ask.
  platform::FontMaterials::Register("Fonts/NotoSansCJK-KR SDF Outline Thick",
                                    std::make_shared<platform::FontMaterial>(platform::FontMaterial{
                                        "NotoSansCJK-KR SDF Outline Thick", 2}));
  for (int i = 0; i < 3; ++i) {
    platform::Text* label = Label("DejaVuSans SDF", "DejaVuSans SDF Outline Thick");
    strings.SetFont(label);
    EXPECT_EQ(label->fontSharedMaterial->name, "NotoSansCJK-KR SDF Outline Thick");
  }
  // One load covers all three labels, and the failed lookup further up must not have counted.
  EXPECT_EQ(platform::FontMaterials::LoadCount(), 1);
  // A material named shorter than its font carries no style and breaks nothing.
  platform::Text* odd = Label("DejaVuSans SDF", "Odd");
  // "Odd" has 3 characters and the font's name 14, so cutting the name's length off the front
  // would run past the end of the string.
  strings.SetFont(odd);
  EXPECT_EQ(odd->fontSharedMaterial->name, "Odd");
  platform::FontMaterials::Clear();
}

// A file that cannot be opened gives an empty text and no error here, so the callers have to check
// that the table loaded.
std::string ReadAsset(const std::string& name) {
  std::ifstream in(std::string(PLUMVALE_SOURCE_DIR) + "/assets/Table/" + name + ".json");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

template <typename Table>
void ExpectEveryCellFilled(const std::string& asset) {
  // An ASSERT ends only this helper, not the test that called it, so the second table is still
  // checked when the first fails to load.
  Table table;
  ASSERT_TRUE(table.LoadJson(ReadAsset(asset))) << asset;
  // Without this check an empty table would pass, since the loop below would have nothing to look
  // at.
  ASSERT_FALSE(table.Rows().empty()) << asset;
  // All 20 columns, English among them. A new language must be added here and in TRANSLATED, or
  // its cells go unchecked.
  const char* columns[] = {"en", "kr",   "ja",   "fr", "it", "de", "es", "ru", "id", "pt",
                           "ar", "zhcn", "zhtw", "th", "fi", "nl", "tr", "vi", "uk", "pl"};
  for (const auto& row : table.Rows()) {
    EXPECT_FALSE(row.en.empty()) << asset << ": " << row.key << " has no English text";
    for (const char* column : columns)
      EXPECT_FALSE(row.Cell(column).empty()) << asset << ": " << row.key << " / " << column;
  }
}

TEST(PackedLanguageTables, EveryKeyHasItsTextInEveryLanguage) {
  ExpectEveryCellFilled<LangZinnetCommon>("LocalizingZinnetCommonTextData");
  ExpectEveryCellFilled<LangPlumvale>("LocalizingTextData");
}

// The same columns without "en", which is the text the others are compared with.
const char* const TRANSLATED[] = {"kr",   "ja",   "fr", "it", "de", "es", "ru", "id", "pt", "ar",
                                  "zhcn", "zhtw", "th", "fi", "nl", "tr", "vi", "uk", "pl"};

// The cells that are the English text on purpose: a number, and words those languages write
// exactly as English does. Anything else equal to the English is a text nobody translated.
struct SameAsEnglish {
  const char* key;
  std::set<std::string> columns;  // empty: every language
};
// The list is checked in both directions: a repeat that is missing here fails, and so does an
// entry whose cell no longer repeats the English.
const SameAsEnglish SAME_AS_ENGLISH[] = {
    {"Popup_RewardDouble", {}},                                                   // "x2"
    {"Common_OK", {"ja", "fr", "it", "de", "id", "pt", "fi", "nl", "vi", "pl"}},  // "OK"
    {"Common_No", {"it", "es"}},                                                  // "No"
    {"LOBBY_LEVEL", {"de", "id", "nl"}},                                          // "Level"
    {"LOBBY_EPISODE_PREFIX", {"de", "id"}},                                       // "Episode "
    {"POPUP_BOOSTER_STORE_HAMMER_TITLE", {"de"}},                                 // "Hammer"
};

// True for "Common_No" in "it", false for it in "fr", and false for a key that is not listed. An
// empty set stands for every language, so it is tested before the lookup.
bool MeantAsEnglish(const std::string& key, const std::string& column) {
  for (const SameAsEnglish& same : SAME_AS_ENGLISH)
    if (key == same.key) return same.columns.empty() || same.columns.count(column) > 0;
  return false;
}

// The numbers' places ("{0}") and the rich-text tags ("<color=#ff0000ff>") of a text, sorted.
std::vector<std::string> Fields(const std::string& text) {
  // Static, so the pattern is compiled once and not for each cell. A tag runs from "<" to the next
  // ">", so opening and closing tags count as separate fields.
  static const std::regex FIELD(R"(\{[0-9]+\}|<[^>]*>)");
  std::vector<std::string> fields;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), FIELD);
       it != std::sregex_iterator(); ++it)
    fields.push_back(it->str());
  // Sorted because languages order their words differently: "{0} of {1}" and "{1}: {0}" have the
  // same fields. Duplicates are kept, so a number used twice must appear twice in the translation.
  std::sort(fields.begin(), fields.end());
  return fields;
}

// Adds every cell equal to its English text to repeats, expected or not, and leaves the set to the
// caller, which needs it for the check in the other direction.
template <typename Table>
void ExpectEveryCellTranslated(const std::string& asset,
                               std::set<std::pair<std::string, std::string>>& repeats) {
  Table table;
  ASSERT_TRUE(table.LoadJson(ReadAsset(asset))) << asset;
  for (const auto& row : table.Rows()) {
    for (const char* column : TRANSLATED) {
      const std::string& cell = row.Cell(column);
      if (cell == row.en) {
        repeats.insert({row.key, column});
        EXPECT_TRUE(MeantAsEnglish(row.key, column)) << asset << ": " << row.key << " / " << column
                                                     << " repeats the English \"" << row.en << "\"";
      }
      // A lost "{0}" would drop a number from the shown text, and a changed tag would break its
      // colour or style.
      EXPECT_EQ(Fields(cell), Fields(row.en))
          << asset << ": " << row.key << " / " << column << " \"" << cell << "\"";
    }
  }
}

// Both tables are read into one set before the list is checked, because an entry may belong to
// either of them.
TEST(PackedLanguageTables, EveryLanguageHasItsOwnWordsWithTheEnglishNumbersAndTags) {
  std::set<std::pair<std::string, std::string>> repeats;
  ExpectEveryCellTranslated<LangZinnetCommon>("LocalizingZinnetCommonTextData", repeats);
  ExpectEveryCellTranslated<LangPlumvale>("LocalizingTextData", repeats);
  // The list stays as short as the tables need: every language it names repeats the English.
  for (const SameAsEnglish& same : SAME_AS_ENGLISH) {
    // An empty set means every language, so it is spelled out over TRANSLATED. The loop after it
    // then has nothing to do for such an entry.
    if (same.columns.empty()) {
      for (const char* column : TRANSLATED)
        EXPECT_EQ(repeats.count({same.key, column}), 1u) << same.key << " / " << column;
    }
    for (const std::string& column : same.columns)
      EXPECT_EQ(repeats.count({same.key, column}), 1u) << same.key << " / " << column;
  }
}

}  // namespace
}  // namespace plumvale::test
