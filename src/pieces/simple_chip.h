#pragma once

#include "pieces/chip.h"

namespace plumvale {

enum class SimpleChipSubType : int32_t { None = 0, Chameleon = 1 };

// The ordinary coloured chip; also the plus-five-moves chip and the chameleon.
class SimpleChip : public Chip {
 public:
  static constexpr float chameleonChangeDelay = 1.0f;

  bool increaseMoveCount = false;
  platform::Ref<platform::GameObject> ObjChameleonIdle;
  SimpleChipSubType subType = SimpleChipSubType::None;

  void OnDespawned() override;
  void CommonCrush(bool enableCollect) override;
  void PlayIdleAnimation(IdleAnimationType type, AnimationProperty& prop) override;
  platform::Routine DestroyChipFunction() override;
  void ShowCreateEffect() override;
  // The turn step: a chameleon changes its colour.
  virtual void DoDynamic();

  void SetPowerupChameleon();
  void AttachOCCToken() {}

 protected:
  void Awake() override;

 private:
  platform::Routine ChameleonChange();
};

}  // namespace plumvale
