// Every language's texts of the common popups fit the labels the popup templates give them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/font_library.h"
#include "platform/render/rich_text.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/transform.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/headless_app.h"
#include "ui/localisation/localizing_string_manager.h"
#include "ui/popup_common.h"
#include "ui/popup_manager.h"

namespace plumvale::test {
namespace {

// Opens the common popups once in each listed language and measures their labels against the boxes
// the templates give them. Each language gets its own app, created after the override is set, so
// the texts come from that language's column. The title, message and button labels, and the No
// label where there is one, then go through the same check of height and word width. A new
// language needs only its code here, and a new text only a row in the table below.
const char* const LANGUAGES[] = {"en", "kr",   "ja",   "fr", "it", "de", "es", "ru", "id", "pt",
                                 "ar", "zhcn", "zhtw", "th", "fi", "nl", "tr", "vi", "uk", "pl"};

struct Shown {
  PopupType type;
  // A key into the string tables, like the message, and not the text shown.
  const char* title;
  const char* message;
};
const Shown POPUPS[] = {
    {PopupType::PopupCommonYesNo, "Popup_QuitTitle", "Popup_QuitMessage"},
    {PopupType::PopupCommonInfo, "Popup_CoinsTitle", "Popup_CoinsMessage"},
    {PopupType::PopupCommonAlarm, "Common_ConnectionLost_Title", "Common_ConnectionLost_Message"},
};

// Works on decoded code points, because a single byte of UTF-8 does not tell the script. One CJK
// character is enough for true.
bool HasCjk(const std::string& s) {
  for (char32_t c : platform::DecodeUtf8(s))
    if (platform::ScriptOf(c) == platform::Script::Cjk) return true;
  return false;
}

// Wrapped to its width, the label's lines fit its height, and no word (a run without blanks,
// which does not break; CJK text breaks anywhere) is wider than the label.
void ExpectFits(platform::Text* label, const std::string& where) {
  ASSERT_NE(label, nullptr) << where;
  ASSERT_FALSE(label->text.empty()) << where;
  const platform::Vec2 box = platform::RectOf(label->GetGameObject())->size();
  // The extra half unit absorbs rounding in the measured sizes.
  EXPECT_LE(label->preferredHeight(), box.y + 0.5f) << where << ": " << label->text;
  // The height is already checked at this point; only the word check is skipped, and for the whole
  // label even when it also holds Latin words.
  if (HasCjk(label->text)) return;
  std::string word;
  auto check = [&] {
    // Two blanks in a row, or a blank at the end, leave an empty word that needs no measuring.
    if (!word.empty()) {
      EXPECT_LE(label->MeasureWidth(word), box.x + 0.5f) << where << ": " << word;
    }
    word.clear();
  };
  // Splitting by bytes is safe in UTF-8: the bytes of a multi-byte character are all 0x80 or
  // above, so none is mistaken for a blank or a line break.
  for (char c : label->text) {
    if (c == ' ' || c == '\n')
      check();
    else
      word.push_back(c);
  }
  // The last word has no blank after it: in "ab cd" the loop checks "ab", and "cd" is checked only
  // here.
  check();
}

TEST(PopupTextFit, EveryLanguageFitsTheCommonPopups) {
  for (const char* lang : LANGUAGES) {
    LocalizingStringManager::languageOverride = lang;
    {
      // Lives in an inner block, so it is torn down before the override is cleared and before the
      // next language builds its own.
      HeadlessApp app;
      PopupManager* popups = nullptr;
      app.BuildScene("First", [&](platform::Scene&) {
        popups = platform::GameObject::Create("PopupManager")->AddComponent<PopupManager>();
      });
      app.StepFrames(1);
      LocalizingStringManager& strings = LocalizingStringManager::Instance();
      for (const Shown& s : POPUPS) {
        auto* popup = dynamic_cast<PopupCommon*>(popups->OpenCommonPopup(
            s.type, strings.GetLangValue(s.title), strings.GetLangValue(s.message)));
        ASSERT_NE(popup, nullptr) << lang;
        app.StepFrames(1);
        const std::string where = std::string(lang) + " " + s.title;
        ExpectFits(popup->tmpTextTitle.Get(), where + " title");
        ExpectFits(popup->tmpTextMessage.Get(), where + " message");
        ExpectFits(popup->tmpTextButton.Get(), where + " button");
        // Popups without a No button have no such child and skip this check. The path must match
        // the names in the template.
        if (platform::Transform* no = popup->GetTransform().Find("Panel/ButtonNo/TextNo"))
          ExpectFits(no->GetGameObject()->GetComponent<platform::Text>(), where + " no");
        popups->CloseAllPopup(false);
        app.StepFrames(1);
      }
    }
    // The override is static, so a value left here would set the language of later tests.
    LocalizingStringManager::languageOverride.clear();
  }
}

}  // namespace
}  // namespace plumvale::test
