#pragma once

#include "platform/runtime/component.h"

namespace plumvale {

// The settings button of the lobby and the game.
class UIOptionButton : public platform::Component {
 public:
  enum class OptionMenuType { Lobby = 0, Game = 1 };
  OptionMenuType optionMenuType = OptionMenuType::Lobby;

  void OnPressMainButton();
};

}  // namespace plumvale
