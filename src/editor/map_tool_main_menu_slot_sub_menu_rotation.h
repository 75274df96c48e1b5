#pragma once
// The Slot tab's rotating-section sub-menu: the size and turn of the next rotating section.
// While it is open, only the centres where such a section fits show their button.

#include "platform/runtime/component.h"
#include "platform/runtime/object.h"

namespace platform {
class Dropdown;
class Slider;
class Toggle;
}  // namespace platform

namespace quillon::gw::maptool {

class MapToolMainMenuSlotSubMenuRotation : public platform::Component {
 public:
  int size = 2;
  bool isClockwise = true;

  platform::Ref<platform::Toggle> ToggleClockwise;
  platform::Ref<platform::Dropdown> DropdownSizeWidth;
  platform::Ref<platform::Slider> SliderSizeWidth;

  void Refresh();
  void OnChangedDirection();
  void OnChangedDropdownSizeWidth(int index);
  void OnSliderSizeWidth(float value);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool started_ = false;
};

}  // namespace quillon::gw::maptool
