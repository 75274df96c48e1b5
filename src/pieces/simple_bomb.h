#pragma once

#include "core/util/side.h"
#include "pieces/chip.h"

namespace plumvale {

// The area bomb: when destroyed it crushes the 13-cell diamond around its cell in one frame.
class SimpleBomb : public Chip {
 public:
  static constexpr float MAKE_TIME = 0.5f;
  static constexpr float CRUSH_EFFECT_TIME = 1.0f;
  static constexpr float AFTER_BLAST_WAIT = 0.8f;

  bool isPaintJelly = false;
  bool isPaintJellyRoot = false;

  void ShowCreateEffect() override;
  platform::Routine DestroyChipFunction() override;
  void PlayIdleAnimation(IdleAnimationType type, AnimationProperty& prop) override;

  // One cell of the blast, at offset (offsetX, offsetY) from the bomb.
  void SlotCrush(int x, int y, int offsetX, int offsetY);
  static Side FindRollingDirection(int x, int y);

 protected:
  void Awake() override;

 private:
  platform::Routine MakeRoutine(platform::Ref<platform::GameObject> effect);
};

}  // namespace plumvale
