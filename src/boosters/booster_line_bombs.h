#pragma once

#include "boosters/booster.h"

namespace plumvale {

// The line-bomb boosters: a line bomb of the tapped chip's colour is put into the cell and set
// off at once. The two differ in the bomb and in which chip a blocker's cell gives back.
class BoosterLineBomb : public Booster {
 public:
  void UseBooster(bool isTutorial) override;
  void CancelBooster() override;

 protected:
  explicit BoosterLineBomb(bool horizontal) : horizontal_(horizontal) {}
  platform::Routine TapRoutine() override { return UseCandyPack(); }

 private:
  platform::Routine UseCandyPack();
  // Everything a chosen cell gets, in one frame; false when the bomb could not be made.
  bool Fire(Slot* target);
  bool horizontal_;
};

class BoosterHBomb : public BoosterLineBomb {
 public:
  BoosterHBomb() : BoosterLineBomb(true) {}
  void ForceStart() override;
};

class BoosterVBomb : public BoosterLineBomb {
 public:
  BoosterVBomb() : BoosterLineBomb(false) {}
  void ForceStart() override;
};

}  // namespace plumvale
