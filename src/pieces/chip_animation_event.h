#pragma once

#include <string_view>

#include "platform/runtime/component.h"

namespace plumvale {

class ChipAnimator;

// Lets a template's animation ask for a named clip by message.
class ChipAnimationEvent : public platform::Component {
 public:
  ChipAnimator* aniComponent = nullptr;

  // Cross-fades to the clip; nothing without a clip player.
  void PlayAnimation(std::string_view name);
};

}  // namespace plumvale
