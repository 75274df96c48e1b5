// The server's language table as the screens read it: trimmed texts, line breaks, and the
// tokens a parametrised text fills in.
#include <gtest/gtest.h>

#include "core/net/server_data_table.h"
#include "platform/runtime/game_object.h"
#include "platform/ui/text.h"
#include "support/headless_app.h"

namespace plumvale::test {
namespace {

TEST(ServerLanguageTable, ALabelGetsItsTextWithEveryTokenButTheCurrencyFilledIn) {
  HeadlessApp app;
  ServerDataTable& table = ServerDataTable::Instance();
  table.LoadLangTable({{"LEVEL_CLEAR",
                        "  [NAME] cleared level [LEVEL] ([LEVEL]) with [STAR] stars"
                        "\\n+[COIN] [CURRENCY] in [TIME]  "},
                       {"EMPTY", "   "}});
  auto* label = platform::GameObject::Create("Label")->AddComponent<platform::Text>();

  table.SetLangValueParam(label, "LEVEL_CLEAR", 12, 0, 3, 0, 0, 0, "Ann", {}, {}, "1:05", 0, 40);
  EXPECT_EQ(label->text, "Ann cleared level 12 (12) with 3 stars\n+40 [CURRENCY] in 1:05");

  table.SetLangValue(label, "LEVEL_CLEAR");
  EXPECT_EQ(
      label->text,
      "[NAME] cleared level [LEVEL] ([LEVEL]) with [STAR] stars\n+[COIN] [CURRENCY] in [TIME]");

  // A key that is missing or blank empties the label.
  for (const char* key : {"MISSING", "EMPTY"}) {
    SCOPED_TRACE(key);
    label->text = "template text";
    table.SetLangValueParam(label, key, 7);
    EXPECT_EQ(label->text, "");
  }
  table.SetLangValueParam(nullptr, "LEVEL_CLEAR", 1);
  table.LoadLangTable({});
}

}  // namespace
}  // namespace plumvale::test
