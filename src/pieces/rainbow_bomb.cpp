/*
 * Gives the rainbow bomb its appearance, its idle animation and its answer to a hit. A new bomb is
 * held still briefly while its make effect plays; a hit hides it and starts the rainbow
 * combination from its cell.
 */
#include "pieces/rainbow_bomb.h"

#include "board/slot.h"
#include "board/slot_for_chip.h"
#include "core/spawn/pool_registry.h"
#include "effects/rainbow_chip_mix_effect.h"
#include "pieces/bomb_make_effect.h"
#include "pieces/chip_animator.h"
#include "platform/runtime/game_object.h"

namespace plumvale {

void RainbowBomb::Awake() {
  Chip::Awake();
  chipType = ChipType::RainbowBomb;
  aniType = IdleAnimationType::Rainbow;
}

void RainbowBomb::ShowCreateEffect() {
  Chip::ShowCreateEffect();
  platform::Ref<platform::GameObject> fx =
      BombMakeEffect::SpawnMakeEffect(*this, SpawnStringBlockType::RainbowBombMake, -1);
  canMove = false;
  StartRoutine(MakeRoutine(fx));
}

platform::Routine RainbowBomb::MakeRoutine(platform::Ref<platform::GameObject> effect) {
  co_await platform::Seconds(HOLD_TIME);
  canMove = true;
  // The remainder of MAKE_TIME: the bomb can move after 0.15 s, and the effect ends 0.55 s later,
  // 0.7 s after creation.
  co_await platform::Seconds(MAKE_TIME - HOLD_TIME);
  BombMakeEffect::EndMakeEffect(*this, effect, true);
}

void RainbowBomb::PlayIdleAnimation(IdleAnimationType, AnimationProperty& prop) {
  if (aniController != nullptr) aniController->SetTrigger(AnimationController::IdleAnimationName);
  // Only the time is passed on, by value, so prop need not outlive this call.
  if (!prop.isLoop) StartRoutine(StopIdleLater(prop.time));
}

platform::Routine RainbowBomb::StopIdleLater(float seconds) {
  co_await platform::Seconds(seconds);
  if (aniController != nullptr)
    aniController->SetTrigger(AnimationController::IdleStopAnimationName);
}

bool RainbowBomb::TakeHitOwnWay(int fromCrushId, Side) {
  // Slot and position are taken before HideChip. The slot is null for a bomb without a holder and
  // is passed on that way.
  SlotForChip* holder = parentSlot.Get();
  Slot* slot = holder != nullptr ? holder->slot : nullptr;
  const platform::Vec3 position = GetTransform().Position();
  HideChip(true);
  // The cell goes to the rainbow combination, aimed at the crusher's colour.
  RainbowChipMixEffect::StartOnCrushedRainbow(slot, position, fromCrushId);
  return true;
}

}  // namespace plumvale
