#pragma once

#include "effects/bomb_mix_effect.h"

namespace plumvale {

class Slot;

// Two rainbows: the board crushed in discs growing from the cell, one radius every 0.1 s. The
// candy-pack booster uses the same disc as its ring crush.
class RainbowRainbowMixEffect : public BombMixEffect {
 public:
  static constexpr float MIX_WAIT = 2.5f;
  static constexpr float REMOVE_WAIT = 0.12f;
  static constexpr float RADIUS_WAIT = 0.1f;
  static constexpr int MAX_RADIUS = 17;
  static constexpr float MAKE_OBJECT_TIME = 3.45f;
  static constexpr float REMOVE_OBJECT_TIME = 1.9f;
  static constexpr float SHAKE_TIME = 1.3f;
  // The message a jam factory answers by spewing as if the candy-pack booster hit it.
  static constexpr const char* SPEW_BY_CANDY_PACK = "SpewCandyByCandyPack";

  int sx = 0;
  int sy = 0;

  void StartMixEffect() override;
  // The candy-pack ring: the disc crush without the show objects; the booster awaits it.
  platform::Routine BoosterKingCandyEffect();
  // A jam factory in the cell spews as if the candy pack hit it.
  void ProcessWorkingBlock(Slot* targetSlot);

 private:
  platform::Routine MixEffect();
  // Crushes the discs of radius 1 to 17; with forceDrinks a drink reached loses one more level,
  // otherwise ProcessWorkingBlock runs on each cell.
  platform::Routine DiscCrush(bool jelly, bool forceDrinks);
};

}  // namespace plumvale
