/*
 * Declares a one-hit blocker whose permissions are fixed answers, with its removal and idle
 * animation run as coroutines.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "pieces/block_interface.h"
#include "platform/routine/routine.h"

namespace plumvale {

class SlotGravity;

// Covers the chip of its cell and holds it in place; the first accepted hit removes it.
class ChocolateJail : public BlockInterface {
 public:
  static constexpr float REMOVE_DELAY = 0.5f;
  // Longer than REMOVE_DELAY, so the effect plays on after the jail object is gone.
  static constexpr float EFFECT_TIME = 1.35f;

  // Event number of the set-up or of the accepted hit; a hit with the same number is ignored.
  int32_t eventCountBorn = 0;
  // The component this jail has switched off and must switch on again.
  platform::Ref<SlotGravity> gravity;

  bool EnableBoosterHammer() const override { return true; }
  bool EnableBoosterCandyCrane() const override { return false; }
  bool EnableBoosterCandyPack() const override { return true; }
  bool CanBeCrushedByNearSlot() const override { return false; }
  void Initialize() override;
  void BlockCrush(int fromCrushId, int subId) override;
  void MoveToSlot(Slot* to) override;
  void PlayIdleAnimation(IdleAnimationType type, AnimationProperty& prop) override;

 protected:
  void OnDestroy() override;

 private:
  platform::Routine RemoveLater();
  platform::Routine PlayIdleTimes(std::shared_ptr<AnimationProperty> prop);
};

}  // namespace plumvale
