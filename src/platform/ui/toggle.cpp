/*
 * Flips a toggle on a click, shows or hides its tick and keeps the toggles of a group exclusive. A
 * toggle that turns on through SetIsOn tells its group, which turns the other members off and
 * calls their listeners.
 */
#include "platform/ui/toggle.h"

#include "platform/runtime/game_object.h"
#include "platform/ui/graphic.h"

namespace platform {

void Toggle::OnEnable() {
  Selectable::OnEnable();
  Show();
}

void Toggle::OnDestroy() {
  if (group_) group_->Unregister(this);
}

void Toggle::Show() {
  if (graphic) graphic->GetGameObject()->SetActive(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  Show();
}

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  // In a group that must keep one on, the one that is on cannot switch itself off.
  if (!on && group_ && !group_->allowSwitchOff) return;
  isOn_ = on;
  Show();
  // The group goes first, so this toggle's listeners run after the others have been turned off.
  if (on && group_) group_->NotifyToggleOn(this);
  onValueChanged.Invoke(on);
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (group_) group_->Unregister(this);
  group_ = group;
  if (group) {
    group->Register(this);
    // A toggle that joins while on turns off the members that were on before it.
    if (isOn_) group->NotifyToggleOn(this);
  }
}

void Toggle::OnPointerClick(PointerEventData& e) {
  if (!IsActiveAndEnabled() || !IsInteractable() || e.button != 0) return;
  SetIsOn(!isOn_);
}

void ToggleGroup::Register(Toggle* t) {
  for (auto& r : toggles_)
    if (r.Get() == t) return;
  toggles_.push_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
  // Also clears out references that have become empty.
  std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r || r.Get() == t; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle) {
  for (auto& r : toggles_)
    if (r && r.Get() != toggle && r->isOn()) {
      // SetIsOn would refuse to switch off while allowSwitchOff is false, so the state is set
      // directly and the listeners are called separately.
      r->SetIsOnWithoutNotify(false);
      r->onValueChanged.Invoke(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
  for (auto& r : toggles_)
    if (r && r->isOn()) return true;
  return false;
}

}  // namespace platform
