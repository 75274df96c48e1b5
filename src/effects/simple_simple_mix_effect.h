#pragma once

#include "effects/bomb_mix_effect.h"

namespace plumvale {

// Two bombs: the 5 by 5 square round the cell at once, the effect's own cell included.
class SimpleSimpleMixEffect : public BombMixEffect {
 public:
  static constexpr float FIRST_WAIT = 0.45f;
  static constexpr float END_WAIT = 1.0f;
  static constexpr float CRUSH_EFFECT_TIME = 1.2f;

  int sx = 0;
  int sy = 0;

  void StartMixEffect() override;
  // The side a crush at offset (x, y) from the centre comes from; a coin on the diagonals.
  static Side FindRollingDirection(int x, int y);

 private:
  platform::Routine MixEffect();
};

}  // namespace plumvale
