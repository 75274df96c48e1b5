#pragma once

#include <string>

namespace plumvale {

// The short on-screen toast. On a phone it is the native "showToast" call with the message, the
// current activity and the long-display flag; here the device service draws it over the game.
class ToastHelper {
 public:
  static void ShowToast(const std::string& toastMsg, bool isLong);
};

}  // namespace plumvale
