#pragma once

#include <functional>

namespace plumvale {

// How PopupManager::Open shows a popup. A popup reports through its actions: its own handlers
// close it first (unless held) and then run the action, so an action sees the next popup as
// current and may open another.
//
//   popups.Open(PopupType::PopupGameQuit, {.actionEvent = quit, .enableBlocking = true});
struct PopupOpenOptions {
  // A tap on the back blocker may close the popup while it is on top.
  bool enableBackCloseButton = true;
  // Runs after the close button, a blocker tap or the back key closed the popup.
  std::function<void()> actionCloseEvent{};
  // The ok action.
  std::function<void()> actionEvent{};
  std::function<void()> actionNegativeEvent{};
  // The ok (negative) button runs its action and leaves the popup open.
  bool holdEventOK = false;
  bool holdEventNegative = false;
  // While it is on top the back blocker lies directly beneath it, over the popups below.
  bool enableOverlapPopup = false;
  // The back key does nothing while it is on top.
  bool disableBackKey = false;
  // Shows the back blocker; without it the blocker stays as it was.
  bool enableBlocking = false;
};

// How PopupManager::OpenCommonPopup shows a text popup; the back blocker always shows.
struct CommonPopupOptions {
  bool enableBackCloseButton = true;
  std::function<void()> actionCloseEvent{};
  // The confirm action.
  std::function<void()> actionEvent{};
  std::function<void()> actionNegativeEvent{};
  bool disableBackKey = false;
};

}  // namespace plumvale
