#pragma once

#include <cstdint>

#include "core/util/side.h"
#include "pieces/block_interface.h"
#include "platform/routine/routine.h"

namespace plumvale {

class ChipAnimator;

// A dirt block of a digging level: stands alone on its cell and loses one level per board event
// it is hit in. Its last level does what its kind says (a candy or treasure for the goal, an
// explosion, five moves, a column crush) and opens the cell.
class Dig : public BlockInterface {
 public:
  static constexpr float COLLECT_DELAY = 0.5f;
  static constexpr float REMOVE_DELAY = 2.0f;

  ChipAnimator* changeAnimator = nullptr;
  int32_t eventCountBorn = 0;
  int32_t level = 1;

  bool EnableBoosterHammer() const override { return true; }
  bool EnableBoosterCandyCrane() const override { return false; }
  bool EnableBoosterCandyPack() const override { return false; }
  bool CanBeCrushedByNearSlot() const override { return true; }
  void Initialize() override;
  void BlockCrush(int fromCrushId, int subId) override;

  // The hit sound for the level left after the hit.
  void PlayCrushSound(IBlockType type);
  // One cell of the explosion around the block.
  void SlotClushDig(int x, int y, int id, bool isPaintJelly);
  // The crush direction of a cell offset (dx, dy) from the block: the longer axis, either on a tie.
  static Side FindRollingDirection(int dx, int dy);
  // The sound the hit sound table gives (kind, level left); no sound: -1.
  static int CrushSoundOf(IBlockType type, int levelLeft);

 private:
  platform::Routine LastHit();
  void ShowLevel();
  void End();
  int cellX = 0;
  int cellY = 0;
};

// The walled blank of a digging level: fills the cell, takes no hit, no swap and no booster.
class DigBlank : public BlockInterface {
 public:
  ChipAnimator* changeAnimator = nullptr;
  int32_t eventCountBorn = 0;

  bool EnableBoosterHammer() const override { return false; }
  bool EnableBoosterCandyCrane() const override { return false; }
  bool EnableBoosterCandyPack() const override { return false; }
  bool CanBeCrushedByNearSlot() const override { return true; }
  void Initialize() override;
  void BlockCrush(int, int) override {}
};

}  // namespace plumvale
