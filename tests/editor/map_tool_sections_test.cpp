// Moving and rotating sections placed with the anchor buttons over the board: which anchors are
// offered for the sub-menu's section, what a click writes into the sub-board, and the buttons a
// rebuild selects from the sub-board's sections.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/map_tool_main_menu_slot_sub_menu_moving.h"
#include "editor/map_tool_main_menu_slot_sub_menu_rotation.h"
#include "editor/map_tool_moving_button.h"
#include "editor/map_tool_rotation_button.h"
#include "editor_input.h"
#include "editor_session.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"

namespace editortest {
namespace {

using plumvale::BoardPosition;
using plumvale::MapBoardData;
using plumvale::MapData;
using quillon::gw::maptool::MapToolMainMenu;
using Dir = quillon::gw::maptool::MapToolMainMenuSlotSubMenuMoving::MovingDirection;

class MapToolSectionsTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    ASSERT_TRUE(Loaded());
    MapData::main = std::make_shared<MapData>();
    MapData::main->gid = 46;
    Manager().ResetCurrentBoardData();
    input_ = std::make_unique<EditorInput>(run_->App());
    input_->Tap(Manager()
                    .mainMenu->tabToggles[static_cast<int>(MapToolMainMenu::MenuType::Slot)]
                    ->GetGameObject());
  }
  MapBoardData& Board() { return MapData::main->CurrentMapBoardData(); }
  auto& Moving() { return *Manager().subMenuMoving; }
  auto& Rotation() { return *Manager().subMenuRotation; }
  void OpenMoving(bool open) {
    Rotation().GetGameObject()->SetActive(false);
    Moving().GetGameObject()->SetActive(open);
    run_->App().StepFrames(1);
  }
  void OpenRotation(bool open) {
    Moving().GetGameObject()->SetActive(false);
    Rotation().GetGameObject()->SetActive(open);
    run_->App().StepFrames(1);
  }
  // The sub-menu's controls, set as the designer sets them.
  void SetMoving(Dir direction, int width, int height, int distance) {
    input_->Tap(Moving().ToggleDirection[static_cast<int>(direction)]->GetGameObject());
    Moving().DropdownSizeWidth->SetValue(width - 1);
    Moving().DropdownSizeHeight->SetValue(height - 1);
    Moving().SliderMovingCount->SetValue(static_cast<float>(distance));
    ASSERT_EQ(Moving().direction, direction);
    ASSERT_EQ(Moving().sizeWidth, width);
    ASSERT_EQ(Moving().sizeHeight, height);
    ASSERT_EQ(Moving().movingCount, distance);
  }
  void SetRotation(int size, bool clockwise) {
    Rotation().DropdownSizeWidth->SetValue(size - 2);
    if (Rotation().ToggleClockwise->isOn() != clockwise)
      input_->Tap(Rotation().ToggleClockwise->GetGameObject());
    ASSERT_EQ(Rotation().size, size);
    ASSERT_EQ(Rotation().isClockwise, clockwise);
  }
  quillon::gw::maptool::MapToolMovingButton& MovingButton(int x, int y) {
    return *Manager().dicCellMovingButton.at(BoardPosition(x, y));
  }
  quillon::gw::maptool::MapToolRotationButton& RotationButton(bool grid, int x, int y) {
    auto& registry = grid ? Manager().dicGridRotationButton : Manager().dicCellRotationButton;
    return *registry.at(BoardPosition(x, y));
  }
  void TapMoving(int x, int y) { input_->Tap(MovingButton(x, y).GetGameObject()); }
  void TapRotation(bool grid, int x, int y) {
    input_->Tap(RotationButton(grid, x, y).GetGameObject());
  }
  std::unique_ptr<EditorInput> input_;
};

TEST_F(MapToolSectionsTest, TheAnchorsCoverTheBoardOncePerCellCentreAndCorner) {
  EXPECT_EQ(Manager().dicCellMovingButton.size(), 81u);
  EXPECT_EQ(Manager().dicCellRotationButton.size(), 49u);
  EXPECT_EQ(Manager().dicGridRotationButton.size(), 64u);
  EXPECT_EQ(Manager().dicCellRotationButton.count(BoardPosition(0, 4)), 0u);
  EXPECT_EQ(MovingButton(5, 2).posX, 5);
  EXPECT_EQ(MovingButton(5, 2).posY, 2);
  // Nothing is offered while no sub-menu is open.
  for (int x = 0; x < 9; ++x)
    for (int y = 0; y < 9; ++y) EXPECT_FALSE(Manager().IsMovingButtonShown(x, y));
}

TEST_F(MapToolSectionsTest, AMovingSectionIsOfferedOnlyWhereItStaysOnTheBoardAndClearOfOthers) {
  OpenMoving(true);
  SetMoving(Dir::Right, 2, 2, 2);
  TapMoving(0, 8);
  ASSERT_EQ(Board().listMovingSlot.size(), 1u);
  EXPECT_EQ(Board().listMovingSlot[0], plumvale::MapDataMovingSlot(0, 8, 2, 8, 2, 2));
  EXPECT_TRUE(MovingButton(0, 8).IsSelected);

  struct Case {
    Dir direction;
    int width, height, distance, x, y;
    bool offered;
  } cases[] = {
      {Dir::Right, 1, 1, 2, 1, 7, false},  // inside the placed section
      {Dir::Right, 1, 1, 2, 2, 8, true},
      {Dir::Right, 1, 1, 2, 7, 8, false},  // 7 + 2 leaves the board
      {Dir::Right, 1, 1, 1, 7, 8, true},
      {Dir::Left, 1, 1, 3, 2, 4, false},   // 2 - 3 leaves the board
      {Dir::Up, 1, 1, 1, 4, 8, false},     // 8 + 1 leaves the board
      {Dir::Down, 2, 3, 2, 4, 8, true},    // rows 8 to 6 move to 6 to 4
      {Dir::Down, 2, 3, 2, 4, 1, false},   // rows 1 to -1: not wholly on the board
      {Dir::Right, 2, 1, 1, 8, 4, false},  // columns 8 to 9: not wholly on the board
      {Dir::Left, 1, 1, 2, 2, 6, true},    // just below the placed section
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + " w" + std::to_string(c.width) +
                 " h" + std::to_string(c.height) + " d" + std::to_string(c.distance));
    SetMoving(c.direction, c.width, c.height, c.distance);
    EXPECT_EQ(Manager().IsMovingButtonShown(c.x, c.y), c.offered);
  }
  // The placed section's own button stays offered (to remove it).
  EXPECT_TRUE(Manager().IsMovingButtonShown(0, 8));

  // A second section; removing the first takes exactly its own record away.
  SetMoving(Dir::Down, 1, 1, 3);
  TapMoving(5, 5);
  ASSERT_EQ(Board().listMovingSlot.size(), 2u);
  TapMoving(0, 8);
  ASSERT_EQ(Board().listMovingSlot.size(), 1u);
  EXPECT_EQ(Board().listMovingSlot[0], plumvale::MapDataMovingSlot(5, 5, 5, 2, 1, 1));
  EXPECT_FALSE(MovingButton(0, 8).IsSelected);
  EXPECT_TRUE(Manager().IsMovingButtonShown(1, 7));

  // Closing the sub-menu hides every anchor; the placed section stays drawn.
  OpenMoving(false);
  EXPECT_FALSE(Manager().IsMovingButtonShown(5, 5));
  EXPECT_TRUE(MovingButton(5, 5).RectTSelectedGroup->ActiveSelf());
}

TEST_F(MapToolSectionsTest, ARotatingSectionIsOfferedOnlyOnTheBoardAndClearOfOtherSections) {
  OpenRotation(true);
  // Size 2 offers grid corners only; size 3 cell centres only.
  SetRotation(2, true);
  EXPECT_TRUE(Manager().IsRotationButtonShown(true, 1, 1));
  EXPECT_FALSE(Manager().IsRotationButtonShown(false, 1, 1));
  SetRotation(3, false);
  EXPECT_TRUE(Manager().IsRotationButtonShown(false, 1, 1));
  EXPECT_FALSE(Manager().IsRotationButtonShown(true, 1, 1));

  TapRotation(false, 4, 4);
  ASSERT_EQ(Board().listRotationSlot.size(), 1u);
  EXPECT_EQ(Board().listRotationSlot[0], plumvale::MapDataRotationSlot(false, 4, 4, 3, false));

  // Size 3: a centre is hidden exactly when its 3 by 3 square meets cells 3 to 5 by 3 to 5.
  for (int x = 1; x <= 7; ++x) {
    for (int y = 1; y <= 7; ++y) {
      SCOPED_TRACE("cell " + std::to_string(x) + "," + std::to_string(y));
      const bool meets = x + 1 >= 3 && x - 1 <= 5 && y + 1 >= 3 && y - 1 <= 5;
      const bool own = x == 4 && y == 4;
      EXPECT_EQ(Manager().IsRotationButtonShown(false, x, y), own || !meets);
    }
  }
  // Size 4 at corner (x, y) covers cells x - 2 to x + 1: offered when on the board and clear.
  SetRotation(4, true);
  for (int x = 1; x <= 8; ++x) {
    for (int y = 1; y <= 8; ++y) {
      SCOPED_TRACE("corner " + std::to_string(x) + "," + std::to_string(y));
      const bool onBoard = x - 2 >= 0 && x + 1 <= 8 && y - 2 >= 0 && y + 1 <= 8;
      const bool meets = x + 1 >= 3 && x - 2 <= 5 && y + 1 >= 3 && y - 2 <= 5;
      EXPECT_EQ(Manager().IsRotationButtonShown(true, x, y), onBoard && !meets);
    }
  }
  TapRotation(false, 4, 4);
  EXPECT_TRUE(Board().listRotationSlot.empty());
}

TEST_F(MapToolSectionsTest, SectionsOfTheTwoKindsAreNotOfferedOverEachOther) {
  OpenRotation(true);
  SetRotation(3, true);
  TapRotation(false, 4, 4);  // cells 3 to 5 by 3 to 5

  OpenMoving(true);
  struct Case {
    Dir direction;
    int distance, x, y;
    bool offered;
  } moving[] = {
      {Dir::Right, 1, 4, 4, false},  // starts inside the rotating section
      {Dir::Right, 2, 1, 4, false},  // ends inside it
      {Dir::Right, 5, 1, 4, true},   // jumps over it to (6, 4)
      {Dir::Up, 1, 4, 1, true},     {Dir::Up, 2, 4, 1, false},
  };
  for (const Case& c : moving) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + " d" +
                 std::to_string(c.distance));
    SetMoving(c.direction, 1, 1, c.distance);
    EXPECT_EQ(Manager().IsMovingButtonShown(c.x, c.y), c.offered);
  }
  // A moving section from (7, 8) down by 2 keeps (7, 8) and (7, 6) for itself.
  SetMoving(Dir::Down, 1, 1, 2);
  TapMoving(7, 8);
  OpenRotation(true);
  SetRotation(2, true);
  EXPECT_FALSE(Manager().IsRotationButtonShown(true, 8, 7));  // cells 7..8 by 6..7
  EXPECT_FALSE(Manager().IsRotationButtonShown(true, 8, 8));  // cells 7..8 by 7..8 (start)
  EXPECT_FALSE(Manager().IsRotationButtonShown(true, 7, 8));  // cells 6..7 by 7..8 (start)
  EXPECT_TRUE(Manager().IsRotationButtonShown(true, 8, 2));   // cells 7..8 by 1..2
}

TEST_F(MapToolSectionsTest, ARebuildSelectsTheButtonsOfTheSubBoardsSections) {
  MapBoardData& b = Board();
  b.listMovingSlot = {{2, 6, 2, 3, 2, 1},
                      {0, 1, 3, 1, 1, 1},
                      {8, 4, 6, 4, 1, 2},
                      {5, 0, 5, 4, 1, 1},
                      {6, 6, 6, 6, 1, 1}};
  b.listRotationSlot = {{true, 4, 4, 2, true}, {false, 1, 7, 3, false}};
  // A button left selected from another sub-board is cleared.
  MovingButton(3, 3).Select(Dir::Right, 1, 1, 1);
  Manager().ResetCurrentBoardData();
  struct Case {
    int x, y;
    bool selected;
    Dir direction;
    int width, height, distance;
  } cases[] = {
      {2, 6, true, Dir::Down, 2, 1, 3},  {0, 1, true, Dir::Right, 1, 1, 3},
      {8, 4, true, Dir::Left, 1, 2, 2},  {5, 0, true, Dir::Up, 1, 1, 4},
      {6, 6, false, Dir::None, 0, 0, 0}, {3, 3, false, Dir::None, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    const auto& button = MovingButton(c.x, c.y);
    EXPECT_EQ(button.IsSelected, c.selected);
    if (!c.selected) continue;
    EXPECT_EQ(button.Direction, c.direction);
    EXPECT_EQ(button.SizeWidth, c.width);
    EXPECT_EQ(button.SizeHeight, c.height);
    EXPECT_EQ(button.Distance, c.distance);
  }
  EXPECT_TRUE(RotationButton(true, 4, 4).IsSelected);
  EXPECT_FALSE(RotationButton(false, 4, 4).IsSelected);
  EXPECT_EQ(RotationButton(true, 4, 4).SizeWidth, 2);
  EXPECT_TRUE(RotationButton(false, 1, 7).IsSelected);
  EXPECT_FALSE(RotationButton(false, 1, 7).IsClockwise);
}

TEST_F(MapToolSectionsTest, ACellTakenOffTheBoardTakesTheSectionsAnchoredOnIt) {
  MapBoardData& b = Board();
  b.listMovingSlot = {{2, 6, 2, 3, 2, 1}};
  b.listRotationSlot = {{true, 5, 3, 2, true}, {false, 6, 6, 3, false}};
  Manager().ResetCurrentBoardData();
  OpenRotation(true);
  Manager().OnSelectItem(MapToolMainMenu::MenuType::Slot, "SLOT");
  for (auto [x, y] : {std::pair{2, 6}, std::pair{5, 3}})
    Manager().OnSelectSlot(Manager().Slot(x, y)->objParent(), 0);
  EXPECT_TRUE(b.listMovingSlot.empty());
  ASSERT_EQ(b.listRotationSlot.size(), 1u);
  EXPECT_EQ(b.listRotationSlot[0].centerX, 6);
  EXPECT_FALSE(MovingButton(2, 6).IsSelected);
  EXPECT_FALSE(RotationButton(true, 5, 3).IsSelected);
  EXPECT_TRUE(RotationButton(false, 6, 6).IsSelected);
}

}  // namespace
}  // namespace editortest
