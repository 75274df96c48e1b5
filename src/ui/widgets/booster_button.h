#pragma once

#include <string>

#include "platform/runtime/component.h"

namespace plumvale {

// Beside a button: a press shows a page of the switcher or sends a message to the button's own
// object.
class BoosterButton : public platform::Component {
 public:
  enum class BoosterButtonType { Page = 0, Message = 1 };
  BoosterButtonType type = BoosterButtonType::Page;
  std::string value;

  void OnClick();

 protected:
  void Awake() override;
};

}  // namespace plumvale
