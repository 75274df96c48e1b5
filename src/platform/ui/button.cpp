/*
 * Only button 0 on an active, interactable button runs onClick.
 */
#include "platform/ui/button.h"

namespace platform {

void Button::OnPointerClick(PointerEventData& e) {
  if (!IsActiveAndEnabled() || !IsInteractable() || e.button != 0) return;
  onClick.Invoke();
}

}  // namespace platform
