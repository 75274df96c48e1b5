// The shared layout builders: a label built with a key and a text of its own.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/game_object.h"
#include "platform/ui/text.h"
#include "support/headless_app.h"
#include "ui/localisation/localizing_string_manager.h"
#include "ui/widgets/ui_layout.h"

namespace plumvale::test {
namespace {

const std::string WORDS = R"({"dataArray":[
  {"key":"Shop_Best","en":"Best value","kr":"최고"},
  {"key":"Shop_Blank","en":"","kr":""}]})";

struct LabelCase {
  const char* name;
  platform::SystemLanguage language;
  const char* key;
  const char* text;
  const char* shown;
  const char* fontLanguage;  // of the face it is drawn in
};

class UiLayoutLabel : public AppTest, public ::testing::WithParamInterface<LabelCase> {};

// A label on a screen that is already showing: its key's words win over the text it was built
// with, in the player's language and its face; a key with no words, or none, keeps that text.
TEST_P(UiLayoutLabel, ShowsItsKeysWordsElseItsOwnText) {
  const LabelCase& c = GetParam();
  LocalizingStringManager::Instance().BuildFromText(c.language, &WORDS, nullptr);
  platform::GameObject* panel = platform::GameObject::Create("Panel");
  platform::Text* label = ui_layout::Label(ui_layout::Box("TextBest", panel, 130, 32, 0, 2), 20,
                                           c.key, ui_layout::WHITE, c.text);
  app.StepFrames(2);
  EXPECT_EQ(label->text, c.shown);
  ASSERT_NE(label->font, nullptr);
  EXPECT_EQ(label->font->language, c.fontLanguage);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UiLayoutLabel,
    ::testing::Values(LabelCase{"KeyWithWords", platform::SystemLanguage::English, "Shop_Best",
                                "BEST", "Best value", ""},
                      LabelCase{"KeyInKorean", platform::SystemLanguage::Korean, "Shop_Best",
                                "BEST", "최고", "kr"},
                      LabelCase{"KeyWithoutWords", platform::SystemLanguage::English, "Shop_Blank",
                                "BEST", "BEST", ""},
                      LabelCase{"UnknownKeyInKorean", platform::SystemLanguage::Korean,
                                "Shop_Missing", "BEST", "BEST", "kr"},
                      LabelCase{"NoKey", platform::SystemLanguage::English, "", "x 3", "x 3", ""}),
    [](const ::testing::TestParamInfo<LabelCase>& info) { return info.param.name; });

}  // namespace
}  // namespace plumvale::test
