#pragma once

#include <cstdint>

#include "level/booster_type.h"
#include "pieces/block_interface.h"
#include "platform/routine/routine.h"

namespace plumvale {

// Shoots a chocolate jail onto a random plain chip every few turns. A hit on its cell stuns it
// for its next turn step; only the hammer finishes it, and a finished bag stays on its cell.
class PastryBag : public BlockInterface {
 public:
  static constexpr platform::Vec3 effectPosOffset{0.0f, 0.0f, -1.0f};
  static constexpr platform::Vec3 PosOffset{1.7f, 10.0f, 0.0f};

  // The cell's second parameter; one jail per shot whatever it says.
  int32_t makeChocolateCount = 1;
  // The cell's first parameter: the bag shoots at every (makeTurnCount + 1)-th counted step.
  int32_t makeTurnCount = 1;
  platform::Ref<platform::GameObject> mObjCrushedEffect;
  platform::Ref<platform::GameObject> objCrushedEffect;
  platform::RoutineHandle shotRoutine;

  bool EnableBoosterHammer() const override { return !isCrushed; }
  bool EnableBoosterCandyCrane() const override { return false; }
  bool EnableBoosterCandyPack() const override { return false; }
  bool CanBeCrushedByNearSlot() const override { return false; }
  void Initialize() override;
  void BlockCrush(int fromCrushId, int subId) override;
  void PlayIdleAnimation(IdleAnimationType type, AnimationProperty& prop) override;

  // The turn step; the level controller waits for the last bag's.
  platform::Routine ShotChocolate();
  void CrushByBooster(BoosterType boosterType);

  bool IsCrushed() const { return isCrushed; }
  bool IsStunned() const { return isStunned; }
  int CurrentTurnCount() const { return currentTurnCount; }

 protected:
  void OnDestroy() override;
  void OnDespawned() override;

 private:
  int32_t currentTurnCount = 0;
  bool isCrushed = false;
  bool isStunned = false;
  // The shot pauses play and locks the drops; a bag that leaves mid-shot gives them back.
  bool holdingBoard = false;

  platform::Routine DoShotChocolate();
  platform::Routine Stun();
  platform::Routine CrushByMagicHammer();
  void HoldBoard(bool hold);
  platform::Vec3 EffectPosition() const;
};

}  // namespace plumvale
