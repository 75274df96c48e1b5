#pragma once

#include <vector>

#include "effects/rainbow_mix_effect.h"

namespace plumvale {

class Slot;
class SlotForChip;

// A rainbow and a plain chip, or a rainbow reached by a crush: a bolt at every chip of one
// colour. The whole board stands still until the last bolt has landed.
class RainbowChipMixEffect : public RainbowMixEffect {
 public:
  static constexpr float START_WAIT = 0.1f;
  static constexpr float THROW_INTERVAL = 0.1f;
  static constexpr float END_WAIT = 1.0f;
  // A bolt to a target this many cells away or farther flies longest and grows largest.
  static constexpr float FAR_DISTANCE = 11.0f;

  void StartMixEffect() override;

  // A crush reached a rainbow bomb in this cell: the effect takes the cell, aimed at the
  // crusher's colour (-1: the most frequent colour when it chooses).
  static RainbowChipMixEffect* StartOnCrushedRainbow(Slot* cell, platform::Vec3 position,
                                                     int fromCrushId);
  // The holders the effect aims at for a colour, in board order (-1: the most frequent
  // colour among the chips that can be crushed, the lower id on a tie).
  static std::vector<platform::Ref<SlotForChip>> ChooseTargets(int targetId);
  // Flight time of a bolt over a distance in cells.
  static float FlightTime(float distance);
  // Time the latest bolt lands (game time), for the drop lock.
  double LastLandingTime() const { return lastLanding; }

 private:
  platform::Routine MixEffect();
  void ThrowBolt(SlotForChip& target, int sx, int sy, bool jelly);

  double lastLanding = 0.0;
};

}  // namespace plumvale
