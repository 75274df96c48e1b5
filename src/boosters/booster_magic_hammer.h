#pragma once

#include "boosters/booster.h"
#include "pieces/armed_booster.h"

namespace plumvale {

class Slot;

// The hammer: crushes one tapped cell that it may hit.
class BoosterMagicHammer : public Booster {
 public:
  static constexpr const char* EFFECT = "Eff_item_hammer";
  // True from the moment the hammer is armed until its routine ends, the wait for a target
  // included; slime parents and pastry bags ignore ordinary hits meanwhile.
  static inline bool& isMagicHammerUsing = ArmedBooster::magicHammer;

  void ForceStart() override;
  void UseBooster(bool isTutorial) override;
  void CancelBooster() override;
  // Whether the hammer may hit the cell.
  static bool CheckCanCrush(Slot* targetSlot);
  // The extra hit on a working blocker the cell still holds.
  static void ProcessWorkingBlock(Slot* targetSlot);

 protected:
  platform::Routine TapRoutine() override { return UseMagicHammer(); }

 private:
  platform::Routine UseMagicHammer();
};

}  // namespace plumvale
