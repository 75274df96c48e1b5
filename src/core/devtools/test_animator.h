#pragma once

#include <vector>

#include "platform/render/animator.h"
#include "platform/runtime/component.h"
#include "platform/runtime/object.h"

namespace plumvale {

// Development scenes: drives the listed animators from the number keys to try their states
// (1 "setClick", 2 sets "isHint", 3 "setBounce", 4 clears "isHint", 5 plays "Idle").
class TestAnimator : public platform::Component {
 public:
  std::vector<platform::Ref<platform::Animator>> animators;

 protected:
  void Update() override;
};

}  // namespace plumvale
