#pragma once

#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace platform {

// A control that runs its onClick listeners when pressed and released on it while interactable.
class Button : public Selectable, public IPointerClickHandler {
 public:
  UiEvent<> onClick;
  void OnPointerClick(PointerEventData& e) override;
};

}  // namespace platform
