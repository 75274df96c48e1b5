#pragma once

#include <cstdint>
#include <vector>

#include "level/booster_type.h"
#include "pieces/block_interface.h"
#include "platform/routine/routine.h"

namespace plumvale {

class GreenSlimeParent;
class SlotGravity;

// Slime bred onto a chip: holds the chip in place and dies at the first accepted hit.
class GreenSlimeChild : public BlockInterface {
 public:
  platform::Ref<SlotGravity> gravity;
  int32_t eventCountBorn = 0;
  platform::Ref<GreenSlimeParent> parentSlime;

  bool EnableBoosterHammer() const override { return true; }
  bool EnableBoosterCandyCrane() const override { return false; }
  bool EnableBoosterCandyPack() const override { return true; }
  bool CanBeCrushedByNearSlot() const override { return true; }
  // A child is set up by Initialize(parent).
  void Initialize() override {}
  void Initialize(GreenSlimeParent* parent);
  void BlockCrush(int fromCrushId, int subId) override;
  void MoveToSlot(Slot* to) override;

 protected:
  void OnDestroy() override;

 private:
  platform::Routine Remove();
};

// Placed by the level: once per turn it covers one chip next to its slime with a child. A hit
// on its cell stuns it for a turn, a hit on one of its children makes it skip its next
// breeding; only the hammer finishes it, and a finished parent stays on its cell.
class GreenSlimeParent : public BlockInterface {
 public:
  static constexpr const char* IdleAnimationName = "Obstacle_Slime_body_idle";
  static constexpr const char* CHILD_TEMPLATE = "Obstacle_Slime_idle";
  static constexpr int SOURCE_TRIES = 150;

  bool CanBreeding = true;
  platform::Ref<platform::GameObject> objCrushedEffect;
  platform::Ref<platform::GameObject> objDeathLoopEffect;
  std::vector<platform::Ref<Slot>> availableSlot;
  std::vector<platform::Ref<Slot>> searchedSlot;

  bool EnableBoosterHammer() const override { return !isCrushed; }
  bool EnableBoosterCandyCrane() const override { return false; }
  bool EnableBoosterCandyPack() const override { return false; }
  bool CanBeCrushedByNearSlot() const override { return false; }
  void Initialize() override;
  void BlockCrush(int fromCrushId, int subId) override;

  // The turn step: starts the breeding and returns at once.
  void Breeding();
  void CrushByBooster(BoosterType boosterType);

  bool IsCrushed() const { return isCrushed; }
  bool IsStunned() const { return static_cast<bool>(objCrushedEffect); }
  // The breeding under way, for the level controller's wait.
  platform::RoutineHandle breedingRoutine;

 protected:
  void OnDestroy() override;
  void OnDespawned() override;

 private:
  bool isCrushed = false;
  bool isEffecting = false;
  // Breeding pauses play and locks the drops; a parent that leaves mid-breed gives them back.
  bool holdingBoard = false;

  platform::Routine DoBreeding();
  platform::Routine BreedShow();
  platform::Routine Stun();
  platform::Routine CrushByMagicHammer();
  void SearchFreeSlots(Slot* base);
  void HoldBoard(bool hold);
};

}  // namespace plumvale
