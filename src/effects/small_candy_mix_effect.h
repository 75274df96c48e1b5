#pragma once

#include "core/util/side.h"
#include "effects/bomb_mix_effect.h"
#include "platform/audio/sound_manager.h"
#include "platform/routine/routine.h"

namespace plumvale {

class Slot;

// The rolling small candy a hit candy leaves behind: it rolls from its cell in a straight line,
// one cell a step, pausing the cells it crosses and crushing what it meets. A small candy in its
// way is crushed and the roll goes on; a pocket takes it in; the board's edge, a hole, a wall or
// a blocker that stands its hit ends the roll. The board counts as rolling until it ends.
class SmallCandyMixEffect : public BombMixEffect {
 public:
  static constexpr float STEP_TIME = 0.08f;

  // Starts the roll from the effect's cell toward direction (a diagonal rolls diagonally).
  void Rolling(Side direction);
  bool IsRolling() const { return rolling_; }
  Side RollDirection() const { return direction_; }
  // Cells crossed so far (the start cell not counted).
  int CellsCrossed() const { return crossed_; }

  void OnSpawned() override;
  void OnDespawned() override;

 private:
  platform::Routine RollRoutine(Side direction);
  // One step into cell: true when the roll goes on from there.
  bool EnterCell(Slot& cell, Side direction);
  void EndRolling();

  bool rolling_ = false;
  Side direction_ = Side::Null;
  int crossed_ = 0;
  platform::SoundHandle loopSound_;
};

}  // namespace plumvale
