/*
 * Passes a click on a rotation anchor to the manager and shows or hides the anchor's frame and
 * turn picture when it is selected or deselected.
 */
#include "editor/map_tool_rotation_button.h"

#include "editor/map_tool_manager.h"
#include "platform/runtime/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace quillon::gw::maptool {

void MapToolRotationButton::OnClickButton() {
  MapToolManager::Instance().OnSelectRotationSlot(this);
}

void MapToolRotationButton::Select(int size, bool clockwise) {
  IsSelected = true;
  SizeWidth = size;
  SizeHeight = size;
  IsClockwise = clockwise;
  if (RectTSelectedGroup) {
    RectTSelectedGroup->SetActive(true);
    // The frame is scaled in cells: size 3 with cellSize 50 gives 150 by 150.
    platform::RectOf(RectTSelectedGroup.Get())->sizeDelta = {size * cellSize, size * cellSize};
  }
  if (ImageRotation) {
    ImageRotation->sprite = SpriteRotation[clockwise ? 0 : 1];
    // One picture for both turns: the other way round is its mirror image.
    ImageRotation->GetTransform().SetLocalScale({clockwise ? 1.0f : -1.0f, 1, 1});
  }
}

// Size and direction keep their last values; just the flag and the frame change.
void MapToolRotationButton::Deselect() {
  IsSelected = false;
  if (RectTSelectedGroup) RectTSelectedGroup->SetActive(false);
}

}  // namespace quillon::gw::maptool
