#pragma once

#include <functional>
#include <string>

#include "core/di/injectable_component.h"
#include "ui/popup_type.h"

namespace plumvale {

// Base of every popup: injected when created, then opened on the popup stack; reports through
// its ok, negative and close actions.
class Popup : public InjectableComponent {
 public:
  PopupType popupType = PopupType::PopupNone;
  std::function<void()> actionCloseEvent;
  std::function<void()> actionEvent;
  std::function<void()> actionNegativeEvent;
  bool enableBackCloseButton = false;
  bool holdEventOK = false;
  bool holdEventNegative = false;
  bool disableBackKey = false;
  bool enableBlocking = false;

  virtual void Open() { SoundPlayShow(); }
  virtual void SoundPlayShow() {}
  virtual void SoundPlayHide() {}
  // Confirm: runs the ok action and, unless held, closes.
  virtual void OnEventOK();
  virtual void OnEventNegative();
  // Close button or back key: closes and runs the close action.
  virtual void OnEventClose();
};

// The generic text popup: a title and a message.
class PopupCommon : public Popup {
 public:
  std::string title;
  std::string message;
  void SetText(std::string newTitle, std::string newMessage) {
    title = std::move(newTitle);
    message = std::move(newMessage);
  }
};

}  // namespace plumvale
