#pragma once

#include "platform/runtime/component.h"

namespace plumvale {

// The help button: opens the help page of the option table in the browser.
class ButtonLinkToCSUrl : public platform::Component {
 public:
  void OnPressButton();
};

}  // namespace plumvale
