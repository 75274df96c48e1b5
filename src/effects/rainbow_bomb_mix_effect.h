#pragma once

#include "effects/rainbow_mix_effect.h"
#include "level/powerup.h"

namespace plumvale {

// A rainbow and a bomb or line bomb: every plain chip of the colour turns into that kind of
// bomb, then every bomb of the kind on the board goes off, one by one.
class RainbowBombMixEffect : public RainbowMixEffect {
 public:
  static constexpr float STEP_WAIT = 0.1f;
  static constexpr float BEFORE_FIRING_WAIT = 0.3f;
  static constexpr float END_WAIT = 0.1f;

  // The kind the colour turns into; a line kind draws its direction anew for each chip.
  Powerup targetBomb = Powerup::SimpleBomb;
  void StartMixEffect() override;

 private:
  platform::Routine MixEffect();
};

}  // namespace plumvale
