#pragma once

#include "pieces/block_interface.h"
#include "platform/routine/routine.h"

namespace plumvale {

// The gingerman friend under the road: holds its cell until the road milk reaches it, then is
// freed once, flies to the goal panel and leaves the cell to the chips.
class RescueFriend : public BlockInterface {
 public:
  static constexpr float RESCUE_TIME = 1.0f;

  bool EnableBoosterHammer() const override { return false; }
  bool EnableBoosterCandyCrane() const override { return false; }
  bool EnableBoosterCandyPack() const override { return false; }
  bool CanBeCrushedByNearSlot() const override { return false; }
  void BlockCrush(int, int) override {}
  void Initialize() override;
  void Rescue();
  void PlayIdleAnimation(IdleAnimationType type, AnimationProperty& prop) override;

 private:
  platform::Routine RescueRoutine();
  platform::Routine IdleRoutine(AnimationProperty& prop);
};

}  // namespace plumvale
