/*
 * Handles the small candy's creation, idle animation and hit. While it is being made, its sprites
 * are hidden behind a pooled effect, and it can neither fall nor match for the first part of that
 * time. A hit takes the chip off its cell and puts a rolling candy in its place, which then
 * travels on its own.
 */
#include "pieces/candy_chip.h"

#include "board/board_random.h"
#include "board/slot.h"
#include "board/slot_for_chip.h"
#include "core/spawn/pool_registry.h"
#include "effects/small_candy_mix_effect.h"
#include "pieces/bomb_make_effect.h"
#include "pieces/bomb_pattern.h"
#include "pieces/chip_animator.h"
#include "platform/runtime/game_object.h"
#include "play/game_main.h"

namespace plumvale {

void CandyChip::Awake() {
  Chip::Awake();
  chipType = ChipType::CandyChip;
  aniType = IdleAnimationType::SmallCandy;
}

void CandyChip::ShowCreateEffect() {
  Chip::ShowCreateEffect();
  platform::Ref<platform::GameObject> fx =
      BombMakeEffect::SpawnMakeEffect(*this, SpawnStringBlockType::SmallCandyMake, -1);
  // Chip::RunDrop and Chip::IsMatchable both test canMove, so the chip holds still until
  // MakeRoutine frees it.
  canMove = false;
  StartRoutine(MakeRoutine(fx));
}

platform::Routine CandyChip::MakeRoutine(platform::Ref<platform::GameObject> effect) {
  co_await platform::Seconds(GameMain::BlockDropDelayTime);
  canMove = true;
  // Waits only for the rest, so the whole effect lasts MAKE_TIME; the chip may already fall during
  // this part.
  co_await platform::Seconds(MAKE_TIME - GameMain::BlockDropDelayTime);
  BombMakeEffect::EndMakeEffect(*this, effect, true);
}

void CandyChip::PlayIdleAnimation(IdleAnimationType, AnimationProperty& prop) {
  if (aniController != nullptr) aniController->SetTrigger(AnimationController::IdleAnimationName);
  // A looping idle gets no stop trigger from here.
  if (!prop.isLoop) StartRoutine(StopIdleLater(prop.time));
}

platform::Routine CandyChip::StopIdleLater(float seconds) {
  co_await platform::Seconds(seconds);
  if (aniController != nullptr)
    aniController->SetTrigger(AnimationController::IdleStopAnimationName);
}

void CandyChip::CrushCandyChip() {
  ParentRemove();
  ReturnToPool();
}

bool CandyChip::TakeHitOwnWay(int, Side crushDir) {
  // The cell and position must be read before CrushCandyChip, which cuts the link to the holder
  // and gives the chip back.
  SlotForChip* holder = parentSlot.Get();
  Slot* slot = holder != nullptr ? holder->slot : nullptr;
  const platform::Vec3 position = GetTransform().Position();
  CrushCandyChip();
  // The hit counts as handled even when no rolling candy can be made, since this chip is already
  // gone.
  if (slot == nullptr || !PoolRegistry::IsEnablePoolGameBlocks()) return true;
  platform::GameObject* go = PoolRegistry::PoolGameBlocks().Spawn(
      SpawnStringBlock::Get(SpawnStringBlockType::SmallCandyMixEffect));
  if (go == nullptr) return true;
  auto* rolling = go->GetComponent<SmallCandyMixEffect>();
  if (rolling == nullptr) {
    PoolRegistry::PoolGameBlocks().Despawn(go);
    return true;
  }
  platform::Vec3 p = position;
  go->GetTransform().SetPosition(p);
  platform::Vec3 local = go->GetTransform().LocalPosition();
  local.z -= 1.0f;
  go->GetTransform().SetLocalPosition(local);
  slot->SetChip(rolling);
  // The candy rolls across the hit: one from Top or Bottom sends it Right or Left.
  rolling->Rolling(BombPattern::CandyRollDirection(crushDir, BoardRandom::Range(0, 2),
                                                   BoardRandom::Range(0, 4)));
  return true;
}

}  // namespace plumvale
