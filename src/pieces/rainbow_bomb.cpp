#include "pieces/rainbow_bomb.h"

#include "board/slot.h"
#include "board/slot_for_chip.h"
#include "core/spawn/pool_registry.h"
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
  co_await platform::Seconds(MAKE_TIME - HOLD_TIME);
  BombMakeEffect::EndMakeEffect(*this, effect, true);
}

void RainbowBomb::PlayIdleAnimation(IdleAnimationType, AnimationProperty& prop) {
  if (aniController != nullptr) aniController->SetTrigger(AnimationController::IdleAnimationName);
  if (!prop.isLoop) StartRoutine(StopIdleLater(prop.time));
}

platform::Routine RainbowBomb::StopIdleLater(float seconds) {
  co_await platform::Seconds(seconds);
  if (aniController != nullptr)
    aniController->SetTrigger(AnimationController::IdleStopAnimationName);
}

bool RainbowBomb::TakeHitOwnWay(int fromCrushId, Side) {
  SlotForChip* holder = parentSlot.Get();
  Slot* slot = holder != nullptr ? holder->slot : nullptr;
  const platform::Vec3 position = GetTransform().Position();
  HideChip(true);
  if (slot == nullptr || !PoolRegistry::IsEnablePoolGameBlocks()) return true;
  platform::GameObject* go = PoolRegistry::PoolGameBlocks().Spawn(
      SpawnStringBlock::Get(SpawnStringBlockType::RainbowChipMixEffect));
  if (go == nullptr) return true;
  Chip* mix = go->GetComponent<Chip>();
  if (mix == nullptr) {
    PoolRegistry::PoolGameBlocks().Despawn(go);
    return true;
  }
  slot->SetChip(mix);
  mix->canMove = false;
  go->GetTransform().SetPosition(position);
  // The combination effect reads the colour it clears from the crush that hit the rainbow.
  go->SendMessage("StartMixEffect");
  (void)fromCrushId;
  return true;
}

}  // namespace plumvale
