#pragma once

#include "pieces/chip.h"

namespace plumvale {

// The horizontal line bomb: sweeps its row when destroyed.
class ColorHBomb : public Chip {
 public:
  void ShowCreateEffect() override;
  void OnClick() override { Chip::OnClick(); }
  platform::Routine DestroyChipFunction() override;
  void PlayIdleAnimation(IdleAnimationType, AnimationProperty&) override {}

 protected:
  void Awake() override;
};

}  // namespace plumvale
