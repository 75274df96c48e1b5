#pragma once

#include <functional>

namespace plumvale {

class Popup;

// The lobby's link to the level-start popup.
struct LobbyLinks {
  // Hands the opened level-start popup its level (PopupGameStart::SetPopupLevelStart). Empty:
  // the popup keeps what it shows by itself.
  static inline std::function<void(Popup& popup, int level)> setPopupLevelStart;
};

}  // namespace plumvale
