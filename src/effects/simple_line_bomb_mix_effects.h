#pragma once

#include "effects/bomb_mix_effect.h"

namespace plumvale {

// A bomb and a line bomb: three rows (horizontal) or three columns (vertical) swept outward
// from the effect's cell, one step every 0.05 s.
class SimpleLineBombMixEffect : public BombMixEffect {
 public:
  static constexpr float FIRST_WAIT = 0.3f;
  static constexpr float STEP_WAIT = 0.05f;
  static constexpr float CRUSH_EFFECT_TIME = 1.6f;

 protected:
  platform::Routine Sweep(bool horizontal);
};

class SimpleHBombMixEffect : public SimpleLineBombMixEffect {
 public:
  void StartMixEffect() override;
};

class SimpleVBombMixEffect : public SimpleLineBombMixEffect {
 public:
  void StartMixEffect() override;
};

}  // namespace plumvale
