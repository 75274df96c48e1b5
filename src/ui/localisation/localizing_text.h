#pragma once

#include <string>

#include "platform/runtime/component.h"

namespace plumvale {

// Localises the text label on its object by key when it starts and each time it is enabled. A
// key without text keeps the text the template carries.
class LocalizingText : public platform::Component {
 public:
  std::string StringKey;
  void Refresh();

 protected:
  void Start() override { Refresh(); }
  void OnEnable() override { Refresh(); }
};

}  // namespace plumvale
