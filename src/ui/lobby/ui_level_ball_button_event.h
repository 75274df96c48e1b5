#pragma once

#include "platform/runtime/component.h"

namespace plumvale {

// One level ball of an open episode row: its object is named after its level, and a press on an
// unlocked ball opens the level-start popup for it.
class UILevelBallButtonEvent : public platform::Component {
 public:
  int level = 1;

  void OnPressLevelBallButton();
  // The level-start popup's play action: the level's record, then the game scene.
  void GameStart();
};

}  // namespace plumvale
