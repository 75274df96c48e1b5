/*
 * Holds one anchor's moving section and draws it as a back panel plus a direction arrow. A click
 * goes to the manager, which decides between placing and removing and then calls Select or
 * Deselect here.
 */
#include "editor/map_tool_moving_button.h"

#include "editor/map_tool_manager.h"
#include "platform/runtime/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace quillon::gw::maptool {

// The arrows' drawn sizes before any selection stretched them.
void MapToolMovingButton::TakeArrowSizes() {
  // Runs once, so later calls cannot record an already stretched arrow as the original size.
  if (sizesTaken_) return;
  for (int i = 0; i < 4; ++i) {
    if (ImageDirection[i])
      arrowSizes_[i] = platform::RectOf(ImageDirection[i]->GetGameObject())->sizeDelta;
  }
  sizesTaken_ = true;
}

void MapToolMovingButton::OnClickButton() { MapToolManager::Instance().OnSelectMovingSlot(this); }

void MapToolMovingButton::Select(MovingDirection direction, int width, int height, int distance) {
  TakeArrowSizes();
  IsSelected = true;
  SizeWidth = width;
  SizeHeight = height;
  Direction = direction;
  Distance = distance;
  if (RectTSelectedGroup) RectTSelectedGroup->SetActive(true);
  if (SelectedBackPanel) {
    platform::RectOf(SelectedBackPanel->GetGameObject())->sizeDelta = {width * cellSize,
                                                                       height * cellSize};
  }
  if (RectTDirectionGroup) {
    platform::Vec2 at{0, 0};
    // The anchor is the section's top left cell, so only Down and Right shift the arrow group to
    // reach the leading edge: a width of 3 moves it two cells right.
    if (direction == MovingDirection::Down) at.y -= height * cellSize - cellSize;
    if (direction == MovingDirection::Right) at.x += width * cellSize - cellSize;
    platform::RectOf(RectTDirectionGroup.Get())->SetAnchoredPosition(at);
  }
  for (int i = 0; i < 4; ++i) {
    if (!ImageDirection[i]) continue;
    const bool shown = i == static_cast<int>(direction);
    ImageDirection[i]->GetGameObject()->SetActive(shown);
    if (!shown) continue;
    // The arrow grows along its own length from its base at the anchor.
    platform::Vec2 size = arrowSizes_[i];
    // The drawn arrow already accounts for one cell, so a distance of 3 adds two. Starting from
    // the stored size keeps repeated selections from adding up.
    const float grow = distance * cellSize - cellSize;
    if (direction == MovingDirection::Right || direction == MovingDirection::Left)
      size.x += grow;
    else
      size.y += grow;
    platform::RectOf(ImageDirection[i]->GetGameObject())->sizeDelta = size;
  }
}

// Size, direction and distance keep their old values, so they mean something only while IsSelected
// is true.
void MapToolMovingButton::Deselect() {
  IsSelected = false;
  if (RectTSelectedGroup) RectTSelectedGroup->SetActive(false);
}

}  // namespace quillon::gw::maptool
