#pragma once

#include "boosters/booster.h"

namespace plumvale {

// The candy pack: drops a pack on a tapped (or pre-set) cell, then crushes the board in growing
// rings round it.
class BoosterCandyPack : public Booster {
 public:
  static constexpr const char* EFFECT = "Eff_item_candypack_bomb";

  void ForceStart() override;
  void UseBooster(bool isTutorial) override;
  void CancelBooster() override;
  // The use that follows a purchase: no availability check, no arming visuals; the target is
  // the cell preset on the board input.
  void ScriptedUseBooster();
  // After a purchase in the game-over popup: one candy pack for the player, used at once on a
  // cell drawn at random, by the candy-pack button of the display.
  static void RewardAndUseOnRandomCell();

 protected:
  platform::Routine TapRoutine() override { return UseCandyPack(); }

 private:
  platform::Routine UseCandyPack();
};

}  // namespace plumvale
