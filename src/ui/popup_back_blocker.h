#pragma once

#include <functional>

#include "platform/runtime/component.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui_event.h"

namespace plumvale {

// The tap trigger of the back blocker. The blocker always swallows the tap; the handler runs only
// while it is switched on.
class PopupBackBlocker : public platform::Component, public platform::IPointerClickHandler {
 public:
  std::function<void()> handler;
  bool handlerEnabled = false;

  void OnPointerClick(platform::PointerEventData&) override {
    if (handlerEnabled && handler) handler();
  }
};

}  // namespace plumvale
