/*
 * Keeps the settings for the next moving section in step with the widgets that edit them, and asks
 * MapToolManager to refresh the anchor buttons after a change. Width and height each have a
 * dropdown and a slider: the slider handler forwards to the dropdown, whose handler stores the
 * size and writes it back to the slider silently. Enabling the sub-menu shows the buttons once
 * Start has run, and disabling it hides them.
 */
#include "editor/map_tool_main_menu_slot_sub_menu_moving.h"

#include <cmath>
#include <string>

#include "editor/map_tool_manager.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace quillon::gw::maptool {

void MapToolMainMenuSlotSubMenuMoving::Start() {
  started_ = true;
  if (TextMovingCount) TextMovingCount->text = std::to_string(movingCount);
  if (SliderMovingCount) SliderMovingCount->SetValueWithoutNotify(static_cast<float>(movingCount));
  // Dropdown entries count from 0 and sizes from 1, so a width of 1 selects entry 0. The silent
  // setters keep the change handlers from refreshing once per widget.
  if (DropdownSizeWidth) DropdownSizeWidth->SetValueWithoutNotify(sizeWidth - 1);
  if (DropdownSizeHeight) DropdownSizeHeight->SetValueWithoutNotify(sizeHeight - 1);
  if (SliderSizeWidth) SliderSizeWidth->SetValueWithoutNotify(static_cast<float>(sizeWidth));
  if (SliderSizeHeight) SliderSizeHeight->SetValueWithoutNotify(static_cast<float>(sizeHeight));
  if (IsActiveAndEnabled()) Refresh();
}

void MapToolMainMenuSlotSubMenuMoving::OnEnable() {
  // Before Start has run the widgets are not filled yet; Start makes that first refresh itself.
  if (started_) Refresh();
}

void MapToolMainMenuSlotSubMenuMoving::OnDisable() {
  // The manager may already be gone when the scene closes, so it is checked before use.
  if (MapToolManager::IsInstantiated()) MapToolManager::Instance().HideMovingButton();
}

void MapToolMainMenuSlotSubMenuMoving::Refresh() {
  MapToolManager::Instance().ShowEnableMovingButton();
}

void MapToolMainMenuSlotSubMenuMoving::OnChangedDirection(int index) {
  // A toggle being switched off is ignored, so the direction comes from the one that is on.
  if (index < 0 || index >= 4 || !ToggleDirection[index] || !ToggleDirection[index]->isOn()) return;
  direction = static_cast<MovingDirection>(index);
  Refresh();
}

void MapToolMainMenuSlotSubMenuMoving::OnSliderMovingCount(float value) {
  movingCount = static_cast<int>(std::trunc(value));
  if (TextMovingCount) TextMovingCount->text = std::to_string(movingCount);
  Refresh();
}

void MapToolMainMenuSlotSubMenuMoving::OnChangedDropdownSizeWidth(int index) {
  sizeWidth = index + 1;
  if (SliderSizeWidth) SliderSizeWidth->SetValueWithoutNotify(static_cast<float>(sizeWidth));
  Refresh();
}

void MapToolMainMenuSlotSubMenuMoving::OnSliderSizeWidth(float value) {
  // A slider at 3 selects entry 2, and OnChangedDropdownSizeWidth turns that back into width 3.
  if (DropdownSizeWidth) DropdownSizeWidth->SetValue(static_cast<int>(value) - 1);
}

void MapToolMainMenuSlotSubMenuMoving::OnChangedDropdownSizeHeight(int index) {
  sizeHeight = index + 1;
  if (SliderSizeHeight) SliderSizeHeight->SetValueWithoutNotify(static_cast<float>(sizeHeight));
  Refresh();
}

void MapToolMainMenuSlotSubMenuMoving::OnSliderSizeHeight(float value) {
  if (DropdownSizeHeight) DropdownSizeHeight->SetValue(static_cast<int>(value) - 1);
}

}  // namespace quillon::gw::maptool
