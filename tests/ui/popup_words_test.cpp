// Every popup and the words that float over the board speak the player's language: on a Korean
// device no English word is left on them. Hangul has no Latin letters, so any Latin word a
// screen shows there is a text written in the code instead of the tables.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "boosters/booster_notice_templates.h"
#include "platform/render/text_mesh.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/templates.h"
#include "platform/runtime/transform.h"
#include "platform/ui/text.h"
#include "play/scene_game.h"
#include "support/headless_app.h"
#include "ui/localisation/localizing_string_manager.h"
#include "ui/popup_manager.h"
#include "ui/popups/level_flow_templates.h"
#include "ui/ui_manager.h"

namespace plumvale::test {
namespace {

// The game's name, the bundle tier and a currency code are written alike in every language.
const std::set<std::string> NAMES = {"Plum", "Vale", "VIP", "VVIP", "USD"};

// The Latin words of a text outside its rich-text tags; single letters ("x 3") are not words.
std::vector<std::string> LatinWords(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  bool inTag = false;
  auto flush = [&] {
    if (word.size() > 1 && NAMES.count(word) == 0) words.push_back(word);
    word.clear();
  };
  for (char c : text) {
    if (c == '<') inTag = true;
    if (!inTag && std::isalpha(static_cast<unsigned char>(c)) != 0)
      word.push_back(c);
    else
      flush();
    if (c == '>') inTag = false;
  }
  flush();
  return words;
}

// Hangul syllables are U+AC00 to U+D7A3, whose UTF-8 forms lead with the bytes EA to ED.
bool HasHangul(const std::string& text) {
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0xEA && byte <= 0xED) return true;
  }
  return false;
}

std::string PathOf(platform::GameObject* go) {
  std::string path = go->GetName();
  for (platform::Transform* t = go->GetTransform().Parent(); t != nullptr; t = t->Parent())
    path = t->GetGameObject()->GetName() + "/" + path;
  return path;
}

class PopupWords : public ::testing::Test {
 protected:
  void SetUp() override { LocalizingStringManager::languageOverride = "kr"; }
  void TearDown() override { LocalizingStringManager::languageOverride.clear(); }
};

TEST_F(PopupWords, EveryPopupShowsKoreanOnAKoreanDevice) {
  HeadlessApp app;
  PopupManager* popups = nullptr;
  app.BuildScene("First", [&](platform::Scene&) {
    popups = platform::GameObject::Create("PopupManager")->AddComponent<PopupManager>();
    platform::GameObject::Create("UIManager")->AddComponent<UIManager>();
  });
  LevelFlowTemplates::RegisterMissing();
  BoosterNoticeTemplates::RegisterMissing();
  app.StepFrames(1);
  ASSERT_EQ(LocalizingStringManager::Instance().Column(), "kr");
  int opened = 0, korean = 0;
  for (int i = 0; i < static_cast<int>(PopupType::Max); ++i) {
    const auto type = static_cast<PopupType>(i);
    if (!platform::Templates::Has(PopupTypeName(type))) continue;
    Popup* popup = popups->Open(type, {.enableBlocking = true});
    ASSERT_NE(popup, nullptr) << PopupTypeName(type);
    ++opened;
    app.StepFrames(2);
    // Hidden labels too: a badge or a button shows its words later.
    for (platform::Text* label :
         popup->GetGameObject()->GetComponentsInChildren<platform::Text>(true)) {
      if (HasHangul(label->text)) ++korean;
      for (const std::string& word : LatinWords(label->text))
        ADD_FAILURE() << PathOf(label->GetGameObject()) << " shows \"" << label->text << "\" ("
                      << word << ")";
    }
    popups->CloseAllPopup(false);
    app.StepFrames(2);
  }
  EXPECT_GT(opened, 40);
  EXPECT_GT(korean, 100);
}

TEST_F(PopupWords, TheBoardsBannersShowKoreanOnAKoreanDevice) {
  HeadlessApp app;
  SceneGame::RegisterTemplates();
  for (const char* name : {"Eff_txt_5move", "Eff_txt_shuffle", "Eff_txt_sweet_party"}) {
    platform::GameObject* banner = platform::Instantiate(name);
    ASSERT_NE(banner, nullptr) << name;
    const std::string& text = banner->GetComponent<platform::TextMesh>()->text;
    EXPECT_TRUE(HasHangul(text)) << name << " shows \"" << text << "\"";
    EXPECT_TRUE(LatinWords(text).empty()) << name << " shows \"" << text << "\"";
  }
}

}  // namespace
}  // namespace plumvale::test
