#pragma once

#include <vector>

#include "platform/runtime/object.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace platform {

class Graphic;
class ToggleGroup;

// An on/off control; its graphic (the tick) shows while on. In a group, turning one on turns the
// others off.
class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Ref<Graphic> graphic;
  UiEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  void SetGroup(ToggleGroup* group);
  void OnPointerClick(PointerEventData& e) override;

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void Show();
  bool isOn_ = false;
  Ref<ToggleGroup> group_;
};

class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;
  void NotifyToggleOn(Toggle* toggle);
  void Register(Toggle* t);
  void Unregister(Toggle* t);
  bool AnyTogglesOn() const;

 private:
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace platform
