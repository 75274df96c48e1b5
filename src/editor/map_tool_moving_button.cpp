#include "editor/map_tool_moving_button.h"

#include "editor/map_tool_manager.h"
#include "platform/runtime/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace quillon::gw::maptool {

void MapToolMovingButton::Awake() { TakeArrowSizes(); }

void MapToolMovingButton::TakeArrowSizes() {
  if (sizesTaken_) return;
  for (int i = 0; i < 4; ++i) {
    if (ImageDirection[i]) arrowSizes_[i] = platform::RectOf(ImageDirection[i]->GetGameObject())->sizeDelta;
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
    if (direction == MovingDirection::Down) at.y -= height * cellSize - cellSize;
    if (direction == MovingDirection::Right) at.x += width * cellSize - cellSize;
    platform::RectOf(RectTDirectionGroup.Get())->SetAnchoredPosition(at);
  }
  for (int i = 0; i < 4; ++i) {
    if (!ImageDirection[i]) continue;
    const bool shown = i == static_cast<int>(direction);
    ImageDirection[i]->GetGameObject()->SetActive(shown);
    if (!shown) continue;
    // The arrow grows along its own length (its height), from its base at the anchor.
    platform::Vec2 size = arrowSizes_[i];
    size.y = arrowSizes_[i].y + distance * cellSize - cellSize;
    platform::RectOf(ImageDirection[i]->GetGameObject())->sizeDelta = size;
  }
}

void MapToolMovingButton::Deselect() {
  IsSelected = false;
  if (RectTSelectedGroup) RectTSelectedGroup->SetActive(false);
}

}  // namespace quillon::gw::maptool
