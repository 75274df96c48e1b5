// The drop-down: value changes from code run the handlers, the open list picks and closes, and a
// long list scrolls with only its visible entries made.
#include <string>
#include <vector>

#include "platform/ui/dropdown.h"
#include "platform/ui/dropdown_item.h"
#include "platform/ui/recycling_list_view.h"
#include "platform/ui/toolkit_fixture.h"

namespace plumvale::test {
namespace {

using namespace platform;

class DropdownTest : public ToolkitTest {
 protected:
  // A 200 x 50 drop-down about y = 200: its list opens below its bottom edge, y = 175.
  Dropdown* MakeDropdown(int count) {
    GameObject* go = Box("DropDownLevel", canvas, 200, 50, 0, 200);
    go->AddComponent<Image>();
    dropdown = go->AddComponent<Dropdown>();
    dropdown->captionText = Label(Box("Label", go, 180, 40));
    dropdown->itemHeight = 40;
    dropdown->maxVisibleItems = 5;
    std::vector<std::string> texts;
    for (int i = 1; i <= count; ++i) texts.push_back("Level " + std::to_string(i));
    dropdown->AddOptions(texts);
    dropdown->onValueChanged.AddListener([this](int v) { changes.push_back(v); });
    App().StepFrames(1);
    return dropdown;
  }
  // Canvas y of the middle of list row `row` (0 = top row shown).
  static float RowY(int row) { return 175 - 40 * row - 20.0f; }
  std::vector<std::string> ShownItems() {
    std::vector<std::string> out;
    for (RecyclingListCell* c : dropdown->ListView()->ActiveCellViews())
      out.push_back(static_cast<DropdownItem*>(c)->itemText->text);
    return out;
  }

  Dropdown* dropdown = nullptr;
  std::vector<int> changes;
};

TEST_F(DropdownTest, ValueChangesFromCodeRunTheHandlerWhenTheValueChanges) {
  MakeDropdown(45);
  EXPECT_EQ(dropdown->captionText->text, "Level 1");
  struct Step {
    bool notify;
    int set;
    int value;
    std::vector<int> changes;
  } steps[] = {
      {true, 3, 3, {3}},         {true, 3, 3, {3}},        // the same value: no change to report
      {false, 7, 7, {3}},        {true, 99, 44, {3, 44}},  // clamped to the last option
      {true, -5, 0, {3, 44, 0}},
  };
  for (const Step& s : steps) {
    if (s.notify)
      dropdown->SetValue(s.set);
    else
      dropdown->SetValueWithoutNotify(s.set);
    EXPECT_EQ(dropdown->value(), s.value) << s.set;
    EXPECT_EQ(changes, s.changes) << s.set;
    EXPECT_EQ(dropdown->captionText->text, "Level " + std::to_string(s.value + 1));
  }
  // A handler that sets another value from inside runs again for it, as a chained list does.
  dropdown->onValueChanged.AddListener([this](int v) {
    if (v == 10) dropdown->SetValue(0);
  });
  dropdown->SetValue(10);
  EXPECT_EQ(dropdown->value(), 0);
  EXPECT_EQ(changes, (std::vector<int>{3, 44, 0, 10, 0}));
  // Without options nothing changes and nothing runs.
  dropdown->ClearOptions();
  dropdown->SetValue(2);
  EXPECT_EQ(dropdown->value(), 0);
  EXPECT_EQ(dropdown->captionText->text, "");
  EXPECT_EQ(changes.size(), 5u);
}

TEST_F(DropdownTest, TheOpenListPicksAnEntryAndAPressOutsideClosesIt) {
  MakeDropdown(3);
  Click({0, 200});
  ASSERT_TRUE(dropdown->IsExpanded());
  EXPECT_EQ(ShownItems(), (std::vector<std::string>{"Level 1", "Level 2", "Level 3"}));
  Click({0, RowY(2)});
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_EQ(dropdown->value(), 2);
  EXPECT_EQ(changes, (std::vector<int>{2}));
  // Open again and press beside the list: closed, nothing chosen.
  Click({0, 200});
  ASSERT_TRUE(dropdown->IsExpanded());
  Click({0, -250});
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_EQ(changes, (std::vector<int>{2}));
  // Not interactable: it does not open.
  dropdown->SetInteractable(false);
  Click({0, 200});
  EXPECT_FALSE(dropdown->IsExpanded());
}

TEST_F(DropdownTest, TheOpenListIsDrawnOverItsParent) {
  MakeDropdown(3);
  // Screen rows (from the top) of the list: canvas y 175 down to 55.
  auto drawnInList = [&] {
    int n = 0;
    for (const QuadCommand& q : Backend().LastFrameQuads())
      if (q.dst.y >= HEIGHT / 2.0f - 175 && q.dst.y + q.dst.height <= HEIGHT / 2.0f - 55) ++n;
    return n;
  };
  App().StepFrames(1);
  EXPECT_EQ(drawnInList(), 0);
  Click({0, 200});
  ASSERT_TRUE(dropdown->IsExpanded());
  App().StepFrames(1);
  EXPECT_GT(drawnInList(), 0);  // the entries' texts at least
}

TEST_F(DropdownTest, ALongListOpensAtTheSelectedEntryAndScrolls) {
  MakeDropdown(45);
  dropdown->SetValueWithoutNotify(20);
  Click({0, 200});
  ASSERT_TRUE(dropdown->IsExpanded());
  // Five rows tall, the selected entry in the middle row, only visible entries made.
  std::vector<std::string> shown = ShownItems();
  EXPECT_LE(shown.size(), 6u);
  EXPECT_NE(std::find(shown.begin(), shown.end(), "Level 21"), shown.end());
  Click({0, RowY(2)});
  EXPECT_EQ(dropdown->value(), 20);
  EXPECT_TRUE(changes.empty());
  Click({0, 200});
  Drag({0, RowY(4)}, {0, RowY(0)});
  EXPECT_TRUE(dropdown->IsExpanded());  // a drag scrolls and picks nothing
  Click({0, RowY(0)});
  EXPECT_GT(dropdown->value(), 20);
  EXPECT_EQ(changes.size(), 1u);
}

}  // namespace
}  // namespace plumvale::test
