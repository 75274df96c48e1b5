#pragma once

#include "ui/popup_manager.h"

namespace plumvale {

// Stand-in for the level's quit confirmation (GameMain.OnPressButtonExit): opens the quit popup
// when one is registered.
class LevelQuitStandIn {
 public:
  static inline int pressCount = 0;
  static void OnPressButtonExit() {
    ++pressCount;
    PopupManager::Instance().Open(PopupType::PopupGameQuit, true, {}, {}, {}, false, false, false,
                                  false, false, true);
  }
};

}  // namespace plumvale
