#pragma once

namespace plumvale {

// The booster aimed at the board right now, as the pieces see it. The blocks the hammer finishes
// (slime parents, pastry bags, sprite drinks) take the hammer's own hit, so they ignore ordinary
// hits while it is armed. BoosterMagicHammer sets it (its isMagicHammerUsing); a level start
// lowers it.
struct ArmedBooster {
  static inline bool magicHammer = false;
};

}  // namespace plumvale
