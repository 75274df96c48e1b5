#pragma once

namespace plumvale {

// The magic hammer booster. Only its in-use flag exists so far: the blockers read it.
struct BoosterMagicHammer {
  // True from the moment the hammer is picked until its use ends, the wait for a target included.
  static inline bool isMagicHammerUsing = false;
};

}  // namespace plumvale
