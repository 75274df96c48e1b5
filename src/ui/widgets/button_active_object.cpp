/*
 * Shows one of two objects according to the button's state, with the base button's own transition
 * turned off.
 */
#include "ui/widgets/button_active_object.h"

#include "platform/runtime/game_object.h"

namespace plumvale {

void ButtonActiveObject::Start() {
  Button::Start();
  transition = Transition::None;
}

void ButtonActiveObject::DoStateTransition(SelectionState state) {
  // Any other state leaves the object last shown in place.
  if (state != SelectionState::Normal && state != SelectionState::Disabled) return;
  const bool normal = state == SelectionState::Normal;
  if (ObjNormalState) ObjNormalState->SetActive(normal);
  if (ObjDisabledState) ObjDisabledState->SetActive(!normal);
}

}  // namespace plumvale
