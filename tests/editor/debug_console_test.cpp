// The editor's console strip over the tab bar: the network's lines of a load or a save show
// for a few seconds and then leave it; a warning (a refused save) stays a little longer.
#include <gtest/gtest.h>

#include <string>

#include "editor/debug_console.h"
#include "editor_session.h"
#include "platform/render/graphics.h"
#include "platform/render/sprite_registry.h"
#include "platform/runtime/game_object.h"
#include "support/build_features.h"

namespace editortest {
namespace {

using quillon::gw::maptool::DebugConsole;

class DebugConsoleTest : public EditorTest {
 protected:
  // The editor's own art, so that only what the editor says shows on its console.
  void SetUp() override {
    platform::Graphics::Sprites().SetRoot(std::string(PLUMVALE_SOURCE_DIR) + "/assets/sprites");
    EditorTest::SetUp();
  }
  DebugConsole& Console() {
    platform::GameObject* go = platform::GameObject::Find("DebugConsole");
    EXPECT_NE(go, nullptr);
    return *go->GetComponent<DebugConsole>();
  }
  std::string Shown() { return Console().TextLines->text; }
};

TEST_F(DebugConsoleTest, TheNetworkLinesShowForAFewSecondsAndThenGo) {
  ASSERT_TRUE(Loaded());
  run_->App().StepFrames(1);
  // What the load said: info lines are logged by development builds only.
  if constexpr (::plumvale::test::DEVELOPMENT_BUILD) {
    EXPECT_FALSE(Shown().empty());
  }
  run_->App().StepSeconds(static_cast<float>(DebugConsole::INFO_SECONDS) + 0.5f);
  EXPECT_EQ(Shown(), "");
  EXPECT_TRUE(Console().Lines().empty());

  // A save the server refuses: its warning in yellow, longer than the lines around it.
  Open(47);
  proxy_->Take();
  proxy_->failWrite = 1;
  Top().OnPressButtonSave();
  ASSERT_TRUE(StepUntilIdle());
  run_->App().StepFrames(1);
  EXPECT_NE(Shown().find("#ffd75e"), std::string::npos) << Shown();
  run_->App().StepSeconds(static_cast<float>(DebugConsole::INFO_SECONDS) + 0.5f);
  EXPECT_NE(Shown().find("save_game failed"), std::string::npos) << Shown();
  run_->App().StepSeconds(
      static_cast<float>(DebugConsole::WARNING_SECONDS - DebugConsole::INFO_SECONDS));
  EXPECT_EQ(Shown(), "");
}

}  // namespace
}  // namespace editortest
