#pragma once

#include "pieces/chip.h"

namespace plumvale {

// The small candy: a hit does not explode it in place but sends a rolling candy across the board.
class CandyChip : public Chip {
 public:
  static constexpr float MAKE_TIME = 0.58f;

  void ShowCreateEffect() override;
  void PlayIdleAnimation(IdleAnimationType type, AnimationProperty& prop) override;
  // Leaves its holder and goes back to the block pool at once.
  void CrushCandyChip();

 protected:
  void Awake() override;
  bool TakeHitOwnWay(int fromCrushId, Side crushDir) override;

 private:
  platform::Routine MakeRoutine(platform::Ref<platform::GameObject> effect);
  platform::Routine StopIdleLater(float seconds);
};

}  // namespace plumvale
