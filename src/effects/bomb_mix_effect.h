#pragma once

#include <unordered_map>
#include "core/spawn/spawn_string_block.h"
#include "core/spawn/spawn_string_effect.h"
#include "core/util/side.h"
#include "effects/bomb_pair.h"
#include "level/chip_type.h"
#include "pieces/chip.h"
#include "platform/routine/routine.h"
#include "platform/runtime/object.h"

namespace plumvale {

class GameMain;
class Slot;
class SlotForChip;

// Base of the combination effects: two special chips swapped onto each other leave the board
// and one effect takes the cell the player dragged onto. The effect is a chip of that cell while
// it works, crushes in its own pattern and hands the cell back when it ends.
class BombMixEffect : public Chip {
 public:
  // True while the effect works; the hand-back waits for it.
  bool destroingLock = true;
  int targetId = -1;
  int subId = -1;
  // The two cells whose gravity the Mix that placed this effect paused. Each effect resumes
  // its own cells: a nested effect must not free the cells of another.
  platform::Ref<Slot> lockGravitySlot;
  platform::Ref<Slot> lockGravitySlotFrom;

  static std::unordered_map<BombPair, SpawnStringBlockType, BombPair::Hash> data;
  static bool isInit;

  static void Initialize();
  static bool ContainsPair(ChipType pa, ChipType pb);
  static bool ContainsPair(const BombPair& pair);
  // Starts the combination of a pair in the table; the effect placed, or null.
  static BombMixEffect* Mix(ChipType pa, ChipType pb, SlotForChip* slot, SlotForChip* slotFrom,
                            int targetId, int subId, Side swapDirection);
  static BombMixEffect* Mix(const BombPair& pair, SlotForChip* slot, SlotForChip* slotFrom,
                            int targetId, int subId, Side swapDirection);

  void OnSpawned() override;
  void OnDespawned() override;
  // The hand-back: waits for the lock, resumes the effect's cells, leaves the holder, despawns.
  platform::Routine DestroyChipFunction() override;
  virtual void StartMixEffect() {}

  // Rainbow effects stop every fall while they run. The holds are counted, so the first of two
  // nested effects to end does not free the board under the other.
  void HoldLockDrop();
  void ReleaseLockDrop();
  bool HoldsLockDrop() const { return holdsLockDrop; }
  static int LockDropHolds();

 protected:
  void Awake() override;
  // Waits one frame at a time until the effect sits in a holder.
  platform::Routine WaitForHolder();
  Slot* Cell() const;
  // One hit of the effect's pattern: scored, with the effect's colours.
  void CrushCell(int x, int y, Side dir, bool jelly);
  // The hit on what lies in the effect's own cell besides its chip; no score.
  static void FinalCrush(int x, int y);
  // Clears the lock and starts the hand-back, which then runs at once.
  void EndMixEffect();
  void ResumeLockedCells();
  // A show object of the effect pool at a position, returned after seconds.
  static void SpawnEffectPoolObject(SpawnStringEffectType kind, platform::Vec3 at, float seconds);

 private:
  bool holdsLockDrop = false;
  static int lockDropHolds;
  static platform::Ref<GameMain> lockDropOwner;
};

}  // namespace plumvale
