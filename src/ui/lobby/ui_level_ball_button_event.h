#pragma once

#include "platform/runtime/component.h"

namespace plumvale {

// One level ball of an open episode row: its object is named after its level, and a press on an
// unlocked ball makes that level the current record and opens the level-start popup for it.
class UILevelBallButtonEvent : public platform::Component {
 public:
  int level = 1;

  void OnPressLevelBallButton();
};

}  // namespace plumvale
