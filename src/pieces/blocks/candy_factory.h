#pragma once

#include <cstdint>
#include <vector>

#include "level/booster_type.h"
#include "pieces/block_interface.h"
#include "platform/routine/routine.h"

namespace plumvale {

class Slot;

// The jam factory: fills up with jam as matches happen beside it and, after CreateCount
// accepted hits, bursts once the level controller opens its gate, turning random plain chips of
// other colours into chips of its jam colour. It never leaves the board.
class CandyFactory : public BlockInterface {
 public:
  static constexpr const char* SPEW_BY_CANDY_PACK = "SpewCandyByCandyPack";

  bool completeBombCandyFactory = true;
  int32_t CreateCount = 3;
  int32_t needCreateCandyCount = 3;
  int32_t SpewCandyCount = 3;
  int32_t SpewCandyID = 5;

  bool EnableBoosterHammer() const override { return true; }
  bool EnableBoosterCandyCrane() const override { return false; }
  bool EnableBoosterCandyPack() const override { return false; }
  bool CanBeCrushedByNearSlot() const override { return true; }
  void Initialize() override;
  void BlockCrush(int fromCrushId, int subId) override;

  // One accepted hit.
  void CrushedByNearSlot();
  // The hammer bursts it with its drops 0.1 s apart, the candy pack with all at once; both
  // throw twice as many.
  void SpewCandyByBooster(BoosterType boosterType);
  platform::Routine SpreadJam(bool isExplode, bool beInterval);
  platform::Routine ThrowJamDrop(platform::Ref<Slot> targetSlot);

  // Drops thrown by the burst under way that have landed or been skipped.
  int LandedDrops() const { return landedDrops; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  int32_t eventCountBorn = 0;
  std::vector<platform::Ref<platform::GameObject>> listObjDropEffect;
  // This factory's burst is the one spewing: its count is given back if the factory goes.
  bool spewing = false;
  int landedDrops = 0;

  void SetSpewing(bool on);
};

}  // namespace plumvale
