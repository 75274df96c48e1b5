#pragma once

namespace plumvale {

// The magic hammer booster's in-use flag, which the blockers read.
struct BoosterMagicHammer {
  // True from the moment the hammer is picked until its use ends, the wait for a target included.
  static inline bool isMagicHammerUsing = false;
};

}  // namespace plumvale
