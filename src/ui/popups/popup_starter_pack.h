#pragma once

#include <functional>

#include "ui/popup.h"

namespace plumvale {

// The one-time starter offer. Its opener may set ActionCloseEvent, which runs once after the
// popup has closed.
class PopupStarterPack : public Popup {
 public:
  std::function<void()> ActionCloseEvent;

  void OnEventClose() override {
    std::function<void()> after = std::move(ActionCloseEvent);
    ActionCloseEvent = nullptr;
    Popup::OnEventClose();
    if (after) after();
  }
};

}  // namespace plumvale
