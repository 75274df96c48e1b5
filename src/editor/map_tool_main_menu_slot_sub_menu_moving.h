#pragma once
// The Slot tab's moving-section sub-menu: the direction, size and distance of the next moving
// section. While it is open, only the start cells where such a section fits show their button.

#include <array>

#include "level/map_tool_level_values.h"
#include "platform/runtime/component.h"
#include "platform/runtime/object.h"

namespace platform {
class Dropdown;
class Slider;
class Text;
class Toggle;
}  // namespace platform

namespace quillon::gw::maptool {

class MapToolMainMenuSlotSubMenuMoving : public platform::Component {
 public:
  using MovingDirection = maptool::MovingDirection;

  MovingDirection direction = MovingDirection::Right;
  int sizeWidth = 1;
  int sizeHeight = 1;
  int movingCount = 2;

  std::array<platform::Ref<platform::Toggle>, 4> ToggleDirection;
  platform::Ref<platform::Dropdown> DropdownSizeWidth;
  platform::Ref<platform::Dropdown> DropdownSizeHeight;
  platform::Ref<platform::Slider> SliderSizeWidth;
  platform::Ref<platform::Slider> SliderSizeHeight;
  platform::Ref<platform::Slider> SliderMovingCount;
  platform::Ref<platform::Text> TextMovingCount;

  void Refresh();
  void OnChangedDirection(int index);
  void OnSliderMovingCount(float value);
  void OnChangedDropdownSizeWidth(int index);
  void OnSliderSizeWidth(float value);
  void OnChangedDropdownSizeHeight(int index);
  void OnSliderSizeHeight(float value);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool started_ = false;
};

}  // namespace quillon::gw::maptool
