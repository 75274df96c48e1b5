#pragma once

#include "effects/bomb_mix_effect.h"

namespace plumvale {

// Two line bombs: a row sweep and a column sweep run side by side out from the cell.
class HVBombMixEffect : public BombMixEffect {
 public:
  static constexpr float FIRST_WAIT = 0.15f;
  static constexpr float STEP_WAIT = 0.04f;
  static constexpr float END_WAIT = 0.12f;
  static constexpr float CRUSH_EFFECT_TIME = 1.5f;

  int sx = 0;
  int sy = 0;
  bool isCompleteHLine = false;
  bool isCompleteVLine = false;

  void StartMixEffect() override;
  platform::Routine RemoveHLine(int sx, int sy, bool isPaintJelly);
  platform::Routine RemoveVLine(int sx, int sy, bool isPaintJelly);

 private:
  platform::Routine MixEffect();
};

}  // namespace plumvale
