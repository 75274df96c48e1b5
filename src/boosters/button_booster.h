#pragma once

#include "boosters/booster.h"
#include "platform/runtime/component.h"
#include "platform/runtime/object.h"

namespace plumvale {

// The button of the booster bar: it adds the booster component of its kind to its own object.
class ButtonBooster : public platform::Component {
 public:
  static constexpr const char* TEMPLATE = "ButtonBooster";

  platform::Ref<Booster> booster;

  void ForceStart(BoosterType type);
  void AddBoosterComponent(BoosterType type);
  // The press handler, bound in the template.
  void UseBoosterInterface();
};

}  // namespace plumvale
