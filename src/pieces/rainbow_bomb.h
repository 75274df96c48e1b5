#pragma once

#include "pieces/chip.h"

namespace plumvale {

// The rainbow bomb: a hit hands its cell to the rainbow combination, which clears one colour.
class RainbowBomb : public Chip {
 public:
  static constexpr float HOLD_TIME = 0.15f;
  static constexpr float MAKE_TIME = 0.7f;

  void ShowCreateEffect() override;
  void PlayIdleAnimation(IdleAnimationType type, AnimationProperty& prop) override;

 protected:
  void Awake() override;
  bool TakeHitOwnWay(int fromCrushId, Side crushDir) override;

 private:
  platform::Routine MakeRoutine(platform::Ref<platform::GameObject> effect);
  platform::Routine StopIdleLater(float seconds);
};

}  // namespace plumvale
