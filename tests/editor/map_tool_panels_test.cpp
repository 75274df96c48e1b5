// The Drop, Mode and Collect tabs driven by pointer and keys: the weight bar and its sum, typed
// weights and counts kept in range, the goal count taken from the board, and the sub-level list
// of a road level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/map_tool_main_menu_collect.h"
#include "editor/map_tool_main_menu_drop.h"
#include "editor/map_tool_main_menu_mode.h"
#include "editor_input.h"
#include "editor_session.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/toggle.h"

namespace editortest {
namespace {

using plumvale::IBlockType;
using plumvale::MapBoardData;
using plumvale::MapData;
using quillon::gw::maptool::MapToolMainMenu;

// Each test drives the real tab widgets through EditorInput and then checks two places: the values
// stored in MapData::main and what the widgets show. Shared state is the loaded level in
// MapData::main, which some tests also write directly; where the widgets must follow such a write,
// Refresh or Reset comes before the checks. A tab is opened with ShowTab before its controls are
// used, and buttons are looked up by name under that tab's panel.
class MapToolPanelsTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    ASSERT_TRUE(Loaded());
    input_ = std::make_unique<EditorInput>(run_->App());
  }
  // Each test calls this once, because it taps the toggle without looking whether the tab is
  // already open. It returns void since ASSERT_TRUE leaves the function with a plain return.
  void ShowTab(MapToolMainMenu::MenuType type) {
    input_->Tap(Manager().mainMenu->tabToggles[static_cast<int>(type)]->GetGameObject());
    ASSERT_TRUE(Manager().mainMenu->tabPanels[static_cast<int>(type)]->ActiveInHierarchy());
  }
  // Limits a search by name to one tab: "0L" is a button on both the Drop and the Collect tab.
  platform::GameObject* Panel(MapToolMainMenu::MenuType type) {
    return Manager().mainMenu->tabPanels[static_cast<int>(type)].Get();
  }
  // Asks for the current board on every call, since adding, choosing or removing a sub-level
  // changes which board that is.
  MapBoardData& Board() { return MapData::main->CurrentMapBoardData(); }
  std::unique_ptr<EditorInput> input_;
};

TEST_F(MapToolPanelsTest, TheDropBarStacksTheWeightsOnlyWhenTheyMakeExactly100) {
  auto& drop = *Manager().menuDrop;
  Board().dropBlockProb = {20, 20, 20, 20, 10, 9};
  // The weights were written straight to the board, so the widgets have to be told to read them
  // again.
  drop.Refresh();
  ShowTab(MapToolMainMenu::MenuType::Drop);
  EXPECT_EQ(drop.TextTotalProb->text, "99%");

  // Purple's plus button makes the sum 100: white, opaque, six segments.
  input_->Tap(Child(Panel(MapToolMainMenu::MenuType::Drop), "5R"));
  EXPECT_EQ(Board().dropBlockProb[5], 10);
  EXPECT_EQ(drop.TextTotalProb->text, "100%");
  EXPECT_EQ(drop.TextTotalProb->color, (platform::Color{1, 1, 1, 1}));
  EXPECT_FLOAT_EQ(drop.groupGraph->alpha, 1.0f);
  // Each fill is the running sum of the weights over 100, not the weight alone: 20, 40, 60, 80,
  // then 80 + 10 = 90 and 90 + 10 = 100.
  const float ends[] = {0.2f, 0.4f, 0.6f, 0.8f, 0.9f, 1.0f};
  for (int i = 0; i < 6; ++i) {
    EXPECT_TRUE(drop.ImageGraphs[i]->GetGameObject()->ActiveSelf()) << i;
    EXPECT_NEAR(drop.ImageGraphs[i]->fillAmount, ends[i], 1e-6) << i;
  }

  // Typing 0 for purple: 90 in red, the bar faded and purple's image dimmed.
  input_->TypeInto(drop.InputBlockProb[5]->GetGameObject(), "0");
  // The typed weight is stored although the sum is now wrong; an incomplete sum changes only how
  // the tab looks.
  EXPECT_EQ(Board().dropBlockProb[5], 0);
  EXPECT_EQ(drop.TextTotalProb->text, "90%");
  EXPECT_EQ(drop.TextTotalProb->color, (platform::Color{1, 0, 0, 1}));
  EXPECT_FLOAT_EQ(drop.groupGraph->alpha, 0.2f);
  EXPECT_FLOAT_EQ(drop.ImageBlocks[5]->color.a, 0.2f);
  EXPECT_FLOAT_EQ(drop.ImageBlocks[4]->color.a, 1.0f);

  // Back to 100 with a zero weight: its segment hides.
  input_->TypeInto(drop.InputBlockProb[4]->GetGameObject(), "20");
  // 20 * 5 + 0 = 100. The fifth running sum already reaches 1.0, so nothing is left for the sixth
  // segment.
  EXPECT_EQ(drop.TextTotalProb->text, "100%");
  EXPECT_FALSE(drop.ImageGraphs[5]->GetGameObject()->ActiveSelf());
  EXPECT_NEAR(drop.ImageGraphs[4]->fillAmount, 1.0f, 1e-6);
}

TEST_F(MapToolPanelsTest, TypedWeightsAreKeptWithin0To100AndTheButtonsStopAtTheEnds) {
  auto& drop = *Manager().menuDrop;
  ShowTab(MapToolMainMenu::MenuType::Drop);
  platform::GameObject* red = drop.InputBlockProb[0]->GetGameObject();
  // Out-of-range input goes to the nearer end and empty input to 0. The twenty-digit number does
  // not fit in 64 bits, so it must end at 100 without wrapping or failing to parse.
  struct Case {
    std::string typed;
    int stored;
  } cases[] = {{"150", 100}, {"-5", 0}, {"", 0}, {"99999999999999999999", 100}, {"37", 37}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    input_->TypeInto(red, c.typed);
    EXPECT_EQ(Board().dropBlockProb[0], c.stored);
    // The field is rewritten as well, so it shows the stored weight and not the text as typed.
    EXPECT_EQ(drop.InputBlockProb[0]->text(), std::to_string(c.stored));
  }
  input_->TypeInto(red, "100");
  input_->Tap(Child(Panel(MapToolMainMenu::MenuType::Drop), "0R"));
  EXPECT_EQ(Board().dropBlockProb[0], 100);
  input_->TypeInto(red, "0");
  input_->Tap(Child(Panel(MapToolMainMenu::MenuType::Drop), "0L"));
  EXPECT_EQ(Board().dropBlockProb[0], 0);
}

TEST_F(MapToolPanelsTest, AutoCountTakesTheGoalsCellsFromTheSlotCellsOfTheBoard) {
  MapBoardData& b = Board();
  // 30 slot cells (columns 0 to 2 of rows 0 to 9 would be too many: rows 0 to 8 of columns 0 to 2
  // make 27, plus three in column 3), 12 of them with jelly; jelly on cells without a slot and
  // blocks there do not count.
  for (int x = 0; x < 9; ++x)
    for (int y = 0; y < 9; ++y) b.slots[x][y] = x < 3 || (x == 3 && y < 3);
  // Fills column 0 (i = 0 to 8) and rows 0 to 2 of column 1 (i = 9 to 11), all of them slot cells.
  for (int i = 0; i < 12; ++i) b.jellyTile[i / 9][i % 9] = true;
  b.jellyTile[8][8] = true;
  b.blocks[0][0] = IBlockType::Crunky_HP1;
  b.blocks[1][1] = IBlockType::Crunky_HP3;
  b.blocks[8][0] = IBlockType::Crunky_HP2;
  b.blocks[2][2] = IBlockType::ChocolateJail;
  b.blocks[3][0] = IBlockType::Digging_HP2_Collect;
  b.blocks[3][1] = IBlockType::Digging_HP1;
  // Values 2 and 1 on two cells: counted by cell they give 2, added up they would give 3, which no
  // case expects.
  b.rockCandyTile[0][5] = 2;
  b.rockCandyTile[1][5] = 1;
  b.rescueGinerManSize[2][7] = plumvale::RescueGingerManSize::Size1x2;

  auto& collect = *Manager().menuCollect;
  ShowTab(MapToolMainMenu::MenuType::Collect);
  platform::GameObject* keys = collect.ObjListSelectCollectBlock.Get();
  // For J the result is the slot cells still without jelly, 30 - 12 = 18; the jelly at [8][8] has
  // no slot and changes nothing. N1 and O4 keep the typed count, with 5 and 7 showing that it is
  // the typed number that stays.
  struct Case {
    std::string key;
    int before, after;
  } cases[] = {{"J", 5, 18}, {"O2", 5, 2}, {"O1", 5, 1}, {"O8", 5, 1},
               {"B1", 5, 2}, {"RB", 5, 1}, {"N1", 5, 5}, {"O4", 7, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Goal 2: choose its key from the list, set a count, take the count from the board.
    input_->Tap(collect.ToggleCollectBlocks[2]->GetGameObject());
    ASSERT_TRUE(collect.ToggleCollectBlocks[2]->isOn());
    ASSERT_TRUE(keys->ActiveSelf());
    EXPECT_EQ(collect.selectedBlockIndex, 2);
    input_->Tap(Child(keys, c.key));
    EXPECT_EQ(MapData::main->collectBlocks[2].blockType, c.key);
    input_->TypeInto(collect.InputCollectCount[2]->GetGameObject(), std::to_string(c.before));
    input_->Tap(Child(Panel(MapToolMainMenu::MenuType::Collect), "ButtonCollectAutoSet2"));
    EXPECT_EQ(MapData::main->collectBlocks[2].count, c.after);
    EXPECT_EQ(collect.InputCollectCount[2]->text(), std::to_string(c.after));
    // The second tap closes the key list. Without it the next round's first tap would switch the
    // toggle off and the isOn check would fail.
    input_->Tap(collect.ToggleCollectBlocks[2]->GetGameObject());
    EXPECT_FALSE(keys->ActiveSelf());
  }
}

TEST_F(MapToolPanelsTest, GoalCountsStayAtZeroOrMoreAndXClearsTheGoal) {
  auto& collect = *Manager().menuCollect;
  ShowTab(MapToolMainMenu::MenuType::Collect);
  MapData::main->collectBlocks[0] = {"N1", 10};
  collect.Refresh();
  platform::GameObject* field = collect.InputCollectCount[0]->GetGameObject();
  struct Case {
    std::string typed;
    int stored;
    float alpha;
  } cases[] = {{"0", 0, 0.2f}, {"-7", 0, 0.2f}, {"", 0, 0.2f}, {"12", 12, 1.0f}};
  // A count of 0 dims the goal's image but keeps its key, so typing 12 afterwards is accepted and
  // restores full opacity.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    input_->TypeInto(field, c.typed);
    EXPECT_EQ(MapData::main->collectBlocks[0].count, c.stored);
    EXPECT_EQ(collect.InputCollectCount[0]->text(), std::to_string(c.stored));
    EXPECT_FLOAT_EQ(collect.ImageBlocks[0]->color.a, c.alpha);
  }
  // The minus button stops at 0.
  MapData::main->collectBlocks[0].count = 1;
  // The first tap goes from 1 to 0, the second finds 0 and stays. The 1 was stored without a
  // Refresh, so the step must start from the stored count and not from the 12 typed last.
  for (int i = 0; i < 2; ++i) input_->Tap(Child(Panel(MapToolMainMenu::MenuType::Collect), "0L"));
  EXPECT_EQ(MapData::main->collectBlocks[0].count, 0);

  input_->Tap(collect.ToggleCollectBlocks[0]->GetGameObject());
  input_->Tap(Child(collect.ObjListSelectCollectBlock.Get(), "X"));
  EXPECT_EQ(MapData::main->collectBlocks[0].blockType, "");
  EXPECT_EQ(MapData::main->collectBlocks[0].count, 0);
  // A cleared goal has its image switched off, unlike a goal with a key and count 0, whose image
  // is only dimmed.
  EXPECT_FALSE(collect.ImageBlocks[0]->IsEnabled());
  // A goal without key takes no count.
  input_->TypeInto(field, "4");
  EXPECT_EQ(MapData::main->collectBlocks[0].count, 0);
}

TEST_F(MapToolPanelsTest, TheModeTabShowsTheGroupOfTheLevelsGoalEvenWhenTwoGoalsShareIt) {
  using plumvale::GoalTarget;
  ShowTab(MapToolMainMenu::MenuType::Mode);
  auto& top = Top();
  // BringDown and CollectCracker name the same group object. Score has no group: nullptr equals
  // none of the four pointers, so all four must be hidden.
  struct Case {
    GoalTarget goal;
    platform::GameObject* shown;
  } cases[] = {{GoalTarget::BringDown, top.ModeSubMenuBringDown.Get()},
               {GoalTarget::CollectCracker, top.ModeSubMenuBringDown.Get()},
               {GoalTarget::RescueVS, top.ModeSubMenuRescueVS.Get()},
               {GoalTarget::Glimmerway, top.ModeSubMenuGlimmerway.Get()},
               {GoalTarget::Digging, top.ModeSubMenuDigging.Get()},
               {GoalTarget::Score, nullptr}};
  platform::GameObject* groups[] = {top.ModeSubMenuBringDown.Get(), top.ModeSubMenuRescueVS.Get(),
                                    top.ModeSubMenuGlimmerway.Get(), top.ModeSubMenuDigging.Get()};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.goal));
    MapData::main->target = c.goal;
    // Setting the target alone does not touch the widgets; Reset makes the groups follow it, and
    // must also hide the group shown for the previous case.
    top.Reset();
    for (platform::GameObject* group : groups) EXPECT_EQ(group->ActiveSelf(), group == c.shown);
  }
}

// Keeps the list's order, so one comparison checks the number of entries, their text and their
// sequence.
std::vector<std::string> Entries(platform::Dropdown& list) {
  std::vector<std::string> out;
  for (const auto& option : list.options) out.push_back(option.text);
  return out;
}

TEST_F(MapToolPanelsTest, ARoadLevelsSubLevelsAreAddedChosenAndRemovedFromTheModeTab) {
  Open(47);
  ShowTab(MapToolMainMenu::MenuType::Mode);
  auto& mode = *Manager().menuMode;
  platform::GameObject* road = Top().ModeSubMenuGlimmerway.Get();
  ASSERT_TRUE(road->ActiveInHierarchy());
  EXPECT_EQ(Entries(*mode.DropDownSubLevel), (std::vector<std::string>{"47 - 1", "47 - 2"}));

  input_->Tap(Child(road, "ButtonNewSubLevel"));
  EXPECT_EQ(Entries(*mode.DropDownSubLevel),
            (std::vector<std::string>{"47 - 1", "47 - 2", "47 - 3"}));
  ASSERT_EQ(MapData::main->SubMapCount(), 3);
  // The new board goes to the end and becomes the current one: index 2, the entry "47 - 3".
  EXPECT_EQ(MapData::main->currentBoardDataIndex, 2);
  EXPECT_EQ(mode.DropDownSubLevel->value(), 2);
  EXPECT_TRUE(Board().isNewMap);
  MapBoardData fresh;
  // The flag is part of the comparison, so the expected board needs it too; everything else must
  // equal a default board.
  fresh.isNewMap = true;
  EXPECT_EQ(Board(), fresh);

  // Back to the second board and remove it: two entries, the first board shown.
  input_->Tap(Child(road, "ButtonPrevSubLevel"));
  EXPECT_EQ(MapData::main->currentBoardDataIndex, 1);
  input_->Tap(Child(road, "ButtonRemoveSubLevel"));
  // Entries are numbered by position: the added board moves from third to second place and is now
  // "47 - 2".
  EXPECT_EQ(Entries(*mode.DropDownSubLevel), (std::vector<std::string>{"47 - 1", "47 - 2"}));
  EXPECT_EQ(MapData::main->SubMapCount(), 2);
  EXPECT_EQ(MapData::main->currentBoardDataIndex, 0);
  // Shows which board went: the one left at index 1 is the new one, so the level's own second
  // board was removed.
  EXPECT_TRUE(MapData::main->listBoardData[1].isNewMap);

  // The last board stays.
  input_->Tap(Child(road, "ButtonRemoveSubLevel"));
  // The tap before took the count from 2 to 1; this one must change nothing.
  input_->Tap(Child(road, "ButtonRemoveSubLevel"));
  EXPECT_EQ(MapData::main->SubMapCount(), 1);
  EXPECT_EQ(Entries(*mode.DropDownSubLevel), (std::vector<std::string>{"47 - 1"}));
}

}  // namespace
}  // namespace editortest
