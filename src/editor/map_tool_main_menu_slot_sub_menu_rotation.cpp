/*
 * Holds the size and turn of the next rotating section and keeps the size dropdown and slider in
 * step. A slider move goes through the dropdown, whose handler stores the size, updates the slider
 * silently and refreshes the anchor buttons through MapToolManager. Refreshes on enable wait until
 * Start has set the widgets.
 */
#include "editor/map_tool_main_menu_slot_sub_menu_rotation.h"

#include "editor/map_tool_manager.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"

namespace quillon::gw::maptool {

void MapToolMainMenuSlotSubMenuRotation::Start() {
  started_ = true;
  size = 2;
  // The smallest size is 2, so entry 0 stands for 2 and entry 1 for 3.
  if (DropdownSizeWidth) DropdownSizeWidth->SetValueWithoutNotify(size - 2);
  if (SliderSizeWidth) SliderSizeWidth->SetValueWithoutNotify(static_cast<float>(size));
  if (ToggleClockwise) ToggleClockwise->SetIsOnWithoutNotify(isClockwise);
  if (IsActiveAndEnabled()) Refresh();
}

void MapToolMainMenuSlotSubMenuRotation::OnEnable() {
  if (started_) Refresh();
}

void MapToolMainMenuSlotSubMenuRotation::OnDisable() {
  if (MapToolManager::IsInstantiated()) MapToolManager::Instance().HideRotationButton();
}

void MapToolMainMenuSlotSubMenuRotation::Refresh() {
  MapToolManager::Instance().ShowEnableRotationButton();
}

void MapToolMainMenuSlotSubMenuRotation::OnChangedDirection() {
  // The turn is stored without a refresh, unlike a size change.
  if (ToggleClockwise) isClockwise = ToggleClockwise->isOn();
}

void MapToolMainMenuSlotSubMenuRotation::OnChangedDropdownSizeWidth(int index) {
  size = index + 2;
  if (SliderSizeWidth) SliderSizeWidth->SetValueWithoutNotify(static_cast<float>(size));
  Refresh();
}

void MapToolMainMenuSlotSubMenuRotation::OnSliderSizeWidth(float value) {
  // A slider at 4 selects entry 2, which OnChangedDropdownSizeWidth stores as size 4.
  if (DropdownSizeWidth) DropdownSizeWidth->SetValue(static_cast<int>(value) - 2);
}

}  // namespace quillon::gw::maptool
