#pragma once

#include "effects/animation_controller.h"
#include "platform/runtime/component.h"

namespace plumvale {

class ChipAnimator;

// Base of every chip, blocker and animated board decoration.
class AnimationObject : public platform::Component {
 public:
  using IdleAnimationType = AnimationController::IdleAnimationType;

  ChipAnimator* animator = nullptr;
  IdleAnimationType aniType = IdleAnimationType::None;

  // The idle scheduler calls this when the object's kind is due.
  virtual void PlayIdleAnimation(IdleAnimationType type, AnimationProperty& prop);

 protected:
  // Silences the idle animation unless the kind loops by itself.
  void Start() override;
};

}  // namespace plumvale
