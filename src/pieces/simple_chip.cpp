/*
 * Handles the plain coloured chip and two variants of it: one that adds five moves when destroyed,
 * and the chameleon, which changes colour. SetPowerupChameleon turns a chip into a chameleon and
 * attaches an idle effect; DoDynamic later starts a timed change that asks the board to put a
 * chameleon of another colour in the chip's current cell. OnDespawned undoes the chameleon state
 * so the pooled object can serve as a plain chip again.
 */
#include "pieces/simple_chip.h"

#include "board/board_manager.h"
#include "board/slot.h"
#include "board/slot_for_chip.h"
#include "core/sound/sound_sfx.h"
#include "core/spawn/pool_registry.h"
#include "core/spawn/spawn_string_effect.h"
#include "level/map_board_data.h"
#include "platform/runtime/game_object.h"
#include "play/game_main.h"

namespace plumvale {

void SimpleChip::Awake() {
  Chip::Awake();
  subType = SimpleChipSubType::None;
  chipType = ChipType::SimpleChip;
}

void SimpleChip::OnDespawned() {
  Chip::OnDespawned();
  // Without this reset a reused chip would come back as a chameleon and still change colour in
  // DoDynamic.
  subType = SimpleChipSubType::None;
  if (platform::GameObject* idle = ObjChameleonIdle.Get()) {
    if (PoolRegistry::IsEnablePoolGameEffect()) {
      PoolRegistry::Pool& pool = PoolRegistry::PoolGameEffect();
      // The idle effect is a child of this chip, so it moves under its own pool first; otherwise
      // it would stay attached to a chip that may be spawned elsewhere.
      idle->GetTransform().SetParent(&pool.GetTransform(), false);
      if (pool.IsSpawned(idle)) pool.Despawn(idle);
    }
  }
  ObjChameleonIdle.Reset();
}

void SimpleChip::CommonCrush(bool enableCollect) {
  Chip::CommonCrush(enableCollect);
  // A chameleon is counted on top of what the base class does, and only for a crush that may
  // collect.
  if (enableCollect && subType == SimpleChipSubType::Chameleon && GameMain::main != nullptr)
    GameMain::main->DecreaseCollectChameleon(GetTransform().Position(), id);
}

void SimpleChip::ShowCreateEffect() {
  Chip::ShowCreateEffect();
  // The plus-five chip has no make effect of its own to bring the sprites back.
  if (increaseMoveCount) SetRenderersEnabled(true, false);
}

void SimpleChip::PlayIdleAnimation(IdleAnimationType, AnimationProperty&) {}

platform::Routine SimpleChip::DestroyChipFunction() {
  canMove = false;
  SetIsMatching(true);
  if (increaseMoveCount && GameMain::main != nullptr) GameMain::main->IncreaseMoveCount(5);
  if (isBouncePlaying) StopBounceEffect();
  SetRenderersEnabled(false, false);
  if (platform::GameObject* fx = SpawnStringEffect::GetSpawnEffectObjectSimpleChipCrush(id)) {
    fx->GetTransform().SetPosition(GetTransform().Position());
    // The delayed return lets the effect play for a second without holding up the chip, which goes
    // back on its own schedule.
    PoolRegistry::PoolGameEffect().Despawn(fx, 1.0f);
  }
  // The sprites are already hidden, but the chip keeps its cell through this wait, and
  // ParentRemove frees it afterwards.
  co_await platform::Seconds(GameMain::BlockDropDelayTime);
  canMove = false;
  ParentRemove();
  SetIsMatching(false);
  ReturnToPool();
}

void SimpleChip::DoDynamic() {
  if (subType != SimpleChipSubType::Chameleon) return;
  StartRoutine(ChameleonChange());
}

platform::Routine SimpleChip::ChameleonChange() {
  if (GameMain::main != nullptr) ++GameMain::main->chameleonColorChanged;
  if (platform::GameObject* fx =
          SpawnStringEffect::GetSpawnEffectObject(SpawnStringEffectType::ChameleonChipAction)) {
    fx->GetTransform().SetPosition(GetTransform().Position() + platform::Vec3{0.0f, -22.0f, 0.0f});
    PoolRegistry::PoolGameEffect().Despawn(fx, chameleonChangeDelay);
  }
  SoundSFX::PlayCap(SFXIndex::ChameleonChangeColor, "");
  // The new chameleon arrives 0.4 s before the action effect is due back in its pool, so the swap
  // happens while the effect still covers it.
  co_await platform::Seconds(chameleonChangeDelay - 0.4f);
  // A chameleon hit meanwhile is on its way off the board; a new one must not take its cell.
  if (destroing) co_return;
  BoardManager* board = BoardManager::main;
  if (board == nullptr || board->boardData == nullptr) co_return;
  const int newColor = board->boardData->GetRandomChipExceptOneColor(id);
  // Looked up after the wait, not before, because the chip may have moved to another cell by then.
  SlotForChip* holder = parentSlot.Get();
  if (holder == nullptr || holder->slot == nullptr) co_return;
  board->AddPowerup(holder->slot->x, holder->slot->y, Powerup::Chameleon, newColor);
}

void SimpleChip::SetPowerupChameleon() {
  // Set before the effect is requested, so the chip counts as a chameleon even when no idle effect
  // could be spawned.
  subType = SimpleChipSubType::Chameleon;
  aniType = IdleAnimationType::Chameleon;
  platform::GameObject* fx =
      SpawnStringEffect::GetSpawnEffectObject(SpawnStringEffectType::ChameleonChipIdle);
  if (fx == nullptr) return;
  // Kept so that OnDespawned can find the effect and return it.
  ObjChameleonIdle = fx;
  fx->GetTransform().SetParent(&GetTransform(), false);
  fx->GetTransform().SetLocalPosition({});
  fx->GetTransform().SetLocalScale(platform::Vec3::One());
}

}  // namespace plumvale
