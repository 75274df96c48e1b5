// The option panel's level copy and paste through its buttons: a paste between two levels the
// server holds takes the copied level's header and boards into the edited one; a paste into a
// level the server does not have yet changes nothing and says that nothing was copied.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editor/map_tool_option_menu.h"
#include "editor_input.h"
#include "editor_session.h"
#include "platform/ui/button.h"

namespace editortest {
namespace {

using plumvale::MapData;

class MapToolOptionMenuTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    ASSERT_TRUE(Loaded());
    input_ = std::make_unique<EditorInput>(run_->App());
  }
  void TearDown() override {
    input_.reset();
    EditorTest::TearDown();
  }
  void Press(const char* button) {
    platform::GameObject* go = platform::GameObject::Find(button);
    ASSERT_NE(go, nullptr) << button;
    input_->Tap(go);
  }
  std::unique_ptr<EditorInput> input_;
};

TEST_F(MapToolOptionMenuTest, APasteThatCopiesNothingSaysSoAndLeavesTheLevelAsItWas) {
  Open(47);
  Press("ButtonLevelCopy");
  EXPECT_EQ(Message(), "47 레벨을 클립보드에 복사하였습니다.");

  // Level 91 is not on the server: the copy cannot go there.
  Open(91);
  ASSERT_TRUE(MapData::main->isNewLevel);
  MapData::main->moveCount = 14;
  const MapData before = *MapData::main;
  Press("ButtonLevelPaste");
  EXPECT_EQ(*MapData::main, before);
  EXPECT_EQ(Message(),
            "Nothing copied: level 91 is not on the server yet; save it once, then "
            "paste level 47");
  EXPECT_EQ(Top().InputTextScore[0]->text(), std::to_string(before.scorePoint[0]));

  // Into a level the server has, the copy comes across.
  Open(46);
  Press("ButtonLevelPaste");
  EXPECT_EQ(Message(), "47 레벨의 맵을 현재 맵에 복사하였습니다.");
  EXPECT_EQ(MapData::main->gid, 46);
  EXPECT_EQ(MapData::main->SubMapCount(), 2);
  EXPECT_EQ(MapData::main->target, plumvale::GoalTarget::Glimmerway);

  // Copied from a level the server does not have: nothing to paste.
  Open(91);
  Press("ButtonLevelCopy");
  Open(45);
  const MapData level45 = *MapData::main;
  Press("ButtonLevelPaste");
  EXPECT_EQ(*MapData::main, level45);
  EXPECT_EQ(Message(), "Nothing copied: level 91 is not on the server");
}

}  // namespace
}  // namespace editortest
