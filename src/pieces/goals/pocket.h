#pragma once

#include "core/spawn/spawn_string_effect.h"
#include "core/util/side.h"
#include "pieces/block_interface.h"
#include "platform/routine/routine.h"

namespace plumvale {

// The pocket goal hole: a rolling small candy that reaches it drops in, and each candy flies a
// pocket candy to the goal panel. The pocket stays for the whole sub-board.
class Pocket : public BlockInterface {
 public:
  static constexpr float GOAL_IN_TIME = 1.667f;
  static constexpr float FINISH_TIME = 0.8f;

  bool EnableBoosterHammer() const override { return true; }
  bool EnableBoosterCandyCrane() const override { return false; }
  bool EnableBoosterCandyPack() const override { return true; }
  bool CanBeCrushedByNearSlot() const override { return true; }
  void BlockCrush(int, int) override {}
  void Initialize() override;
  // direction: where the candy was rolling, one of the four straight sides.
  void GoalIn(Side direction);
  // The goal-in effect shows the side the candy enters from.
  static SpawnStringEffectType GoalInEffect(Side direction);

 protected:
  void Awake() override;

 private:
  platform::Routine GoalInRoutine(Side direction);
};

}  // namespace plumvale
