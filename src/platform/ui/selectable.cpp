/*
 * Turns pointer events, the interactable flag and the enclosing groups into one selection state,
 * and fades the target graphic to that state's colour. The event handlers change flags and call
 * Refresh, which ranks the flags and calls DoStateTransition only when the state has changed or
 * has not been shown yet. Update calls Refresh as well, so a change in a group shows without any
 * pointer event.
 */
#include "platform/ui/selectable.h"

#include "platform/runtime/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"

namespace platform {

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
  // Forces the next Refresh to apply the tint even when the state is the one held before the
  // control was disabled.
  stateShown_ = false;
  Refresh();
}

void Selectable::SetInteractable(bool value) {
  interactable_ = value;
  // Without this, a press held while the control is turned off would show as Pressed again once it
  // is turned back on.
  if (!value) pressed_ = false;
  Refresh();
}

bool Selectable::IsInteractable() const {
  return interactable_ && GroupInteractable(GetGameObject());
}

void Selectable::OnPointerEnter(PointerEventData&) {
  hovered_ = true;
  Refresh();
}

void Selectable::OnPointerExit(PointerEventData&) {
  hovered_ = false;
  Refresh();
}

void Selectable::OnPointerDown(PointerEventData& e) {
  if (!IsInteractable() || e.button != 0) return;
  pressed_ = true;
  Refresh();
}

void Selectable::OnPointerUp(PointerEventData&) {
  pressed_ = false;
  Refresh();
}

void Selectable::Update() { Refresh(); }

void Selectable::Refresh() {
  SelectionState s = !IsInteractable() ? SelectionState::Disabled
                     : pressed_        ? SelectionState::Pressed
                     : hovered_        ? SelectionState::Highlighted
                                       : SelectionState::Normal;
  if (s == state_ && stateShown_) return;
  state_ = s;
  stateShown_ = true;
  DoStateTransition(s);
}

void Selectable::DoStateTransition(SelectionState s) {
  if (transition != Transition::ColorTint || !targetGraphic) return;
  Color c = colors.normalColor;
  switch (s) {
    case SelectionState::Highlighted:
      c = colors.highlightedColor;
      break;
    case SelectionState::Pressed:
      c = colors.pressedColor;
      break;
    case SelectionState::Selected:
      c = colors.selectedColor;
      break;
    case SelectionState::Disabled:
      c = colors.disabledColor;
      break;
    case SelectionState::Normal:
      break;
  }
  // The multiplier leaves alpha alone: with a multiplier of 2 the default disabled colour goes
  // from 0.78 to 1.56 while its alpha stays 0.5.
  Color m{c.r * colors.colorMultiplier, c.g * colors.colorMultiplier, c.b * colors.colorMultiplier,
          c.a};
  targetGraphic->CrossFadeColor(m);
}

}  // namespace platform
