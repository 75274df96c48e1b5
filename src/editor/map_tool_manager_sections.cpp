// MapToolManager: the anchor buttons of moving and rotating sections and the checks that decide
// which anchors can take a new section.
#include <array>

#include "editor/map_tool_main_menu_slot_sub_menu_moving.h"
#include "editor/map_tool_main_menu_slot_sub_menu_rotation.h"
#include "editor/map_tool_manager.h"
#include "editor/map_tool_moving_button.h"
#include "editor/map_tool_rotation_button.h"
#include "level/map_board_data.h"
#include "platform/runtime/game_object.h"
#include "platform/ui/image.h"

namespace quillon::gw::maptool {

using plumvale::BoardPosition;
using plumvale::MapData;
using MovingDirection = MapToolMainMenuSlotSubMenuMoving::MovingDirection;

namespace {

// Every registry position, bounds check and occupancy array is measured against these two limits,
// columns first and rows second.
constexpr int W = MapToolManager::BOARD_MAX_COL;
constexpr int H = MapToolManager::BOARD_MAX_ROW;

bool OnBoard(int x, int y) { return x >= 0 && x < W && y >= 0 && y < H; }

// Cells taken by placed sections, by column and row.
using Occupancy = std::array<std::array<bool, H>, W>;

// Marks the inclusive rectangle and silently clips whatever lies off the board, so a section whose
// move ends past an edge can still be recorded without indexing outside the array.
void TakeRect(Occupancy& taken, int x0, int y0, int x1, int y1) {
  for (int x = x0; x <= x1; ++x)
    for (int y = y0; y <= y1; ++y)
      if (OnBoard(x, y)) taken[x][y] = true;
}

// Unlike TakeRect, a single cell off the board makes this fail, so it doubles as the bounds check
// for a new section. An inverted rectangle has no cells and counts as free, so callers must rule
// out sizes below 1 themselves.
bool RectFree(const Occupancy& taken, int x0, int y0, int x1, int y1) {
  for (int x = x0; x <= x1; ++x)
    for (int y = y0; y <= y1; ++y)
      if (!OnBoard(x, y) || taken[x][y]) return false;
  return true;
}

// The cells a rotating section covers (inclusive corners).
struct Rect {
  int x0, y0, x1, y1;
};
// A cell anchor is the middle cell, so size 3 at (4, 4) covers 3 to 5 on both axes. A grid anchor
// is a corner between cells, so size 2 at (4, 4) covers 3 to 4. Halving drops the remainder, so
// the result matches the size only when odd sizes use cells and even sizes use grid corners.
Rect RotationRect(bool grid, int x, int y, int size) {
  const int h = size / 2;
  if (grid) return {x - h, y - h, x + h - 1, y + h - 1};
  return {x - h, y - h, x + h, y + h};
}

// A moving section starting at (x, y) covers the columns to the right and the rows downward.
Rect MovingRect(int x, int y, int width, int height) {
  // Rows count upward, so extending downward lowers y: a section 3 wide and 2 high at (2, 5)
  // covers columns 2 to 4 and rows 4 to 5.
  return {x, y - height + 1, x + width - 1, y};
}

void Offset(MovingDirection direction, int distance, int& dx, int& dy) {
  // Both outputs are cleared first because each direction sets just one axis and None sets
  // neither.
  dx = dy = 0;
  switch (direction) {
    case MovingDirection::Right:
      dx = distance;
      break;
    case MovingDirection::Up:
      dy = distance;
      break;
    case MovingDirection::Left:
      dx = -distance;
      break;
    case MovingDirection::Down:
      dy = -distance;
      break;
    case MovingDirection::None:
      break;
  }
}

// Switches only the Image component, leaving the game object and its selection state alone, so a
// hidden anchor stays registered and can be shown again later.
void ShowButtonImage(platform::Component* button, bool shown) {
  if (button == nullptr) return;
  if (auto* image = button->GetGameObject()->GetComponent<platform::Image>())
    image->SetEnabled(shown);
}

}  // namespace

void MapToolManager::InitMovingButton() {
  // Emptying the registry first lets this run again without keeping entries from an earlier set of
  // children.
  dicCellMovingButton.clear();
  if (!BoardMovingInfoInCell) return;
  const auto& children = BoardMovingInfoInCell->GetTransform().Children();
  for (int i = 0; i < static_cast<int>(children.size()); ++i) {
    auto* button = children[i]->GetGameObject()->GetComponent<MapToolMovingButton>();
    if (button == nullptr) continue;
    // The child order defines the position, row by row from y = 0: child 0 is (0, 0) and child W
    // is (0, 1). A child without the button component still uses up its index, so the ones after
    // it keep their places.
    button->posX = i % W;
    button->posY = i / W;
    dicCellMovingButton[BoardPosition(button->posX, button->posY)] = button;
  }
  HideMovingButton();
}

void MapToolManager::InitRotationButton() {
  dicCellRotationButton.clear();
  dicGridRotationButton.clear();
  // Cell centres keep one cell from every edge: 7 by 7; grid corners are the inner 8 by 8.
  auto assign = [](platform::GameObject* parent, int first, int last, auto& registry,
                   MapToolRotationButton::ButtonPositionType type) {
    if (parent == nullptr) return;
    // The anchors form a square, so one side length serves both for wrapping the index and for the
    // limit; children beyond across * across are ignored.
    const int across = last - first + 1;
    const auto& children = parent->GetTransform().Children();
    for (int i = 0; i < static_cast<int>(children.size()) && i < across * across; ++i) {
      auto* button = children[i]->GetGameObject()->GetComponent<MapToolRotationButton>();
      if (button == nullptr) continue;
      button->positionType = type;
      // For cells, with 7 across starting at 1, child 9 lands on (3, 2); for corners, with 8
      // across, the same index lands on (2, 2).
      button->posX = first + i % across;
      button->posY = first + i / across;
      registry[BoardPosition(button->posX, button->posY)] = button;
    }
  };
  assign(BoardRotationInfoInCell.Get(), 1, 7, dicCellRotationButton,
         MapToolRotationButton::ButtonPositionType::Cell);
  assign(BoardRotationInfoInGrid.Get(), 1, 8, dicGridRotationButton,
         MapToolRotationButton::ButtonPositionType::Grid);
  HideRotationButton();
}

void MapToolManager::HideMovingButton() {
  for (auto& [cell, button] : dicCellMovingButton) ShowButtonImage(button.Get(), false);
}

void MapToolManager::HideRotationButton() {
  for (auto& [cell, button] : dicCellRotationButton) ShowButtonImage(button.Get(), false);
  for (auto& [corner, button] : dicGridRotationButton) ShowButtonImage(button.Get(), false);
}

void MapToolManager::ToggleShowMovingLayer(bool on) {
  if (GroupMovingPoint) GroupMovingPoint->SetActive(on);
}

void MapToolManager::ToggleShowRotationLayer(bool on) {
  if (GroupRotationPoint) GroupRotationPoint->SetActive(on);
}

// Rebuilds the occupancy from the selected buttons on each call rather than from the board data,
// so a button's selection must be up to date before anchors are offered. Three maps are kept apart
// because moving and rotating sections are tested against different ones.
MapToolManager::Occupied MapToolManager::SectionCells() const {
  Occupied out{};
  for (const auto& [cell, button] : dicCellMovingButton) {
    const MapToolMovingButton* b = button.Get();
    if (b == nullptr || !b->IsSelected) continue;
    const Rect r = MovingRect(b->posX, b->posY, b->SizeWidth, b->SizeHeight);
    TakeRect(out.moving, r.x0, r.y0, r.x1, r.y1);
    // Where the section ends its move is kept clear of rotating sections too.
    int dx = 0, dy = 0;
    Offset(b->Direction, b->Distance, dx, dy);
    TakeRect(out.movingEnds, r.x0, r.y0, r.x1, r.y1);
    // Only the two ends are marked, not the cells passed on the way: a 1 by 1 section at (2, 4)
    // moving Right by 3 takes (2, 4) and (5, 4), but not (3, 4) or (4, 4).
    TakeRect(out.movingEnds, r.x0 + dx, r.y0 + dy, r.x1 + dx, r.y1 + dy);
  }
  auto takeRotation = [&](const auto& registry, bool grid) {
    for (const auto& [anchor, button] : registry) {
      const MapToolRotationButton* b = button.Get();
      if (b == nullptr || !b->IsSelected) continue;
      const Rect r = RotationRect(grid, b->posX, b->posY, b->SizeWidth);
      TakeRect(out.rotation, r.x0, r.y0, r.x1, r.y1);
    }
  };
  takeRotation(dicCellRotationButton, false);
  takeRotation(dicGridRotationButton, true);
  return out;
}

// Tests each unselected anchor as if the sub-menu's section were placed there, and shows only
// those where it fits. Selected anchors stay visible whatever the current settings, so they can
// still be clicked to remove their section.
void MapToolManager::ShowEnableMovingButton() {
  ToggleShowMovingLayer(true);
  const Occupied placed = SectionCells();
  MovingDirection direction = MovingDirection::Right;
  // Without a sub-menu the test falls back to a single cell that does not move, so both ends are
  // the same cell.
  int width = 1, height = 1, distance = 0;
  if (subMenuMoving) {
    direction = subMenuMoving->direction;
    width = subMenuMoving->sizeWidth;
    height = subMenuMoving->sizeHeight;
    distance = subMenuMoving->movingCount;
  }
  int dx = 0, dy = 0;
  Offset(direction, distance, dx, dy);
  for (auto& [cell, button] : dicCellMovingButton) {
    MapToolMovingButton* b = button.Get();
    if (b == nullptr) continue;
    if (b->IsSelected) {
      ShowButtonImage(b, true);
      continue;
    }
    const Rect r = MovingRect(b->posX, b->posY, width, height);
    // The whole section, before and after its move, lies on the board; its cells are not part of
    // another moving section, and neither end of the move meets a rotating section.
    const bool fits = width >= 1 && height >= 1 &&
                      RectFree(placed.moving, r.x0, r.y0, r.x1, r.y1) &&
                      RectFree(placed.rotation, r.x0, r.y0, r.x1, r.y1) &&
                      RectFree(placed.rotation, r.x0 + dx, r.y0 + dy, r.x1 + dx, r.y1 + dy);
    ShowButtonImage(b, fits);
  }
}

// The rotating counterpart of ShowEnableMovingButton, run over both registries. A candidate must
// avoid other rotating sections and both ends of every selected moving section.
void MapToolManager::ShowEnableRotationButton() {
  ToggleShowRotationLayer(true);
  const Occupied placed = SectionCells();
  const int size = subMenuRotation ? subMenuRotation->size : 2;
  const bool even = size % 2 == 0;
  auto offer = [&](auto& registry, bool grid) {
    for (auto& [anchor, button] : registry) {
      MapToolRotationButton* b = button.Get();
      if (b == nullptr) continue;
      if (b->IsSelected) {
        ShowButtonImage(b, true);
        continue;
      }
      // The parity of the size picks the registry: an odd size has a middle cell and an even one
      // has a middle corner. With size 4, for example, no unselected cell anchor is offered, and
      // the rectangle is not computed for it.
      bool fits = size >= 2 && grid == even;
      if (fits) {
        const Rect r = RotationRect(grid, b->posX, b->posY, size);
        fits = RectFree(placed.rotation, r.x0, r.y0, r.x1, r.y1) &&
               RectFree(placed.movingEnds, r.x0, r.y0, r.x1, r.y1);
      }
      ShowButtonImage(b, fits);
    }
  };
  offer(dicCellRotationButton, false);
  offer(dicGridRotationButton, true);
}

// Reports the state of the anchor's own image, not whether the layer around it is active. An
// unregistered position or an anchor without an image counts as not shown.
bool MapToolManager::IsMovingButtonShown(int x, int y) const {
  auto it = dicCellMovingButton.find(BoardPosition(x, y));
  if (it == dicCellMovingButton.end() || !it->second) return false;
  auto* image = it->second->GetGameObject()->GetComponent<platform::Image>();
  return image != nullptr && image->IsEnabled();
}

bool MapToolManager::IsRotationButtonShown(bool grid, int x, int y) const {
  // The same coordinates can exist in both registries, (1, 1) for one, so the flag is needed to
  // tell a cell from a corner.
  const auto& registry = grid ? dicGridRotationButton : dicCellRotationButton;
  auto it = registry.find(BoardPosition(x, y));
  if (it == registry.end() || !it->second) return false;
  auto* image = it->second->GetGameObject()->GetComponent<platform::Image>();
  return image != nullptr && image->IsEnabled();
}

// Toggles the section at this anchor, changing the button and the board data together so that the
// two stay in step. Without a sub-menu there are no settings to place, so an unselected button
// stays as it is.
void MapToolManager::OnSelectMovingSlot(MapToolMovingButton* button) {
  if (button == nullptr || !MapData::main) return;
  plumvale::MapBoardData& board = MapData::main->CurrentMapBoardData();
  if (button->IsSelected) {
    button->Deselect();
    board.RemoveMovingSlot(button->posX, button->posY);
  } else if (subMenuMoving) {
    const MapToolMainMenuSlotSubMenuMoving& menu = *subMenuMoving;
    button->Select(menu.direction, menu.sizeWidth, menu.sizeHeight, menu.movingCount);
    board.AddMovingSlot(button->posX, button->posY, menu.direction, menu.sizeWidth, menu.sizeHeight,
                        menu.movingCount);
  }
  // Must follow the change, since the offered anchors are worked out from the buttons' IsSelected
  // flags.
  ShowEnableMovingButton();
}

// Same toggle as for moving sections, except that the anchor's position type is also passed on
// when adding, because the coordinates alone do not tell a corner from a cell.
void MapToolManager::OnSelectRotationSlot(MapToolRotationButton* button) {
  if (button == nullptr || !MapData::main) return;
  plumvale::MapBoardData& board = MapData::main->CurrentMapBoardData();
  if (button->IsSelected) {
    button->Deselect();
    board.RemoveRotationSlot(button->posX, button->posY);
  } else if (subMenuRotation) {
    const MapToolMainMenuSlotSubMenuRotation& menu = *subMenuRotation;
    button->Select(menu.size, menu.isClockwise);
    board.AddRotationSlot(button->positionType == MapToolRotationButton::ButtonPositionType::Grid,
                          button->posX, button->posY, menu.size, menu.isClockwise);
  }
  ShowEnableRotationButton();
}

// Clears the buttons only: the board data keeps its sections, and the anchor images are not
// recalculated here.
void MapToolManager::DeselectAllSectionButtons() {
  for (auto& [cell, button] : dicCellRotationButton)
    if (button) button->Deselect();
  for (auto& [corner, button] : dicGridRotationButton)
    if (button) button->Deselect();
  for (auto& [cell, button] : dicCellMovingButton)
    if (button) button->Deselect();
}

// Restores button selection from stored sections by calling Select directly, which avoids adding
// them to the board a second time. It does not deselect anything first, so earlier selections
// remain unless the caller clears them.
void MapToolManager::SelectSectionButtonsFromBoard(const plumvale::MapBoardData& board) {
  for (const plumvale::MapDataMovingSlot& section : board.listMovingSlot) {
    auto it = dicCellMovingButton.find(BoardPosition(section.startX, section.startY));
    if (it == dicCellMovingButton.end() || !it->second) continue;
    MovingDirection direction = MovingDirection::None;
    int distance = 0;
    // The board stores start and target, while the button needs direction and distance: start (2,
    // 3) with target (5, 3) becomes Right by 3. Columns are compared before rows.
    if (section.targetX < section.startX) {
      direction = MovingDirection::Left;
      distance = section.startX - section.targetX;
    } else if (section.targetX > section.startX) {
      direction = MovingDirection::Right;
      distance = section.targetX - section.startX;
    } else if (section.targetY < section.startY) {
      direction = MovingDirection::Down;
      distance = section.startY - section.targetY;
    } else if (section.targetY > section.startY) {
      direction = MovingDirection::Up;
      distance = section.targetY - section.startY;
    } else {
      continue;  // a section that never moves has no button
    }
    it->second->Select(direction, section.width, section.height, distance);
  }
  for (const plumvale::MapDataRotationSlot& section : board.listRotationSlot) {
    const auto& registry = section.isGrid ? dicGridRotationButton : dicCellRotationButton;
    auto it = registry.find(BoardPosition(section.centerX, section.centerY));
    if (it == registry.end() || !it->second) continue;
    it->second->Select(section.size, section.isClockwork);
  }
  // Runs after both loops because each kind of anchor depends on the selected sections of both
  // kinds.
  RefreshOpenSectionMenus();
}

void MapToolManager::RefreshOpenSectionMenus() {
  // An open sub-menu offers the anchors of the board as it is now.
  if (subMenuMoving && subMenuMoving->IsActiveAndEnabled()) ShowEnableMovingButton();
  if (subMenuRotation && subMenuRotation->IsActiveAndEnabled()) ShowEnableRotationButton();
}

}  // namespace quillon::gw::maptool
