#pragma once

#include "pieces/chip.h"

namespace plumvale {

// The vertical line bomb: sweeps its column when destroyed.
class ColorVBomb : public Chip {
 public:
  void ShowCreateEffect() override;
  void OnClick() override { Chip::OnClick(); }
  platform::Routine DestroyChipFunction() override;
  void PlayIdleAnimation(IdleAnimationType, AnimationProperty&) override {}

 protected:
  void Awake() override;
};

}  // namespace plumvale
