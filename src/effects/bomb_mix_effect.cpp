/*
 * Turns a swapped pair of chips into one pooled effect that sits as a chip in the target cell.
 * Initialize fills the pair table; Mix looks the pair up, pauses gravity in both cells, seats the
 * effect and calls its StartMixEffect. The effect hits the board through CrushCell and can finish
 * through EndMixEffect, whose routine resumes the cells and returns the object to the pool. The
 * drop lock is counted in statics shared by all effects, while a flag in each effect tells whether
 * it holds one.
 */
#include "effects/bomb_mix_effect.h"

#include "board/board_manager.h"
#include "board/slot.h"
#include "board/slot_for_chip.h"
#include "core/sound/sfx_index.h"
#include "core/sound/sound_sfx.h"
#include "core/spawn/pool_registry.h"
#include "level/goal_target.h"
#include "level/map_data.h"
#include "platform/pool/object_pool.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/log.h"
#include "play/game_main.h"

namespace plumvale {

std::unordered_map<BombPair, SpawnStringBlockType, BombPair::Hash> BombMixEffect::data;
bool BombMixEffect::isInit = false;
int BombMixEffect::lockDropHolds = 0;
platform::Ref<GameMain> BombMixEffect::lockDropOwner;

void BombMixEffect::Initialize() {
  if (isInit) return;
  using C = ChipType;
  using K = SpawnStringBlockType;
  data[{C::SimpleBomb, C::SimpleBomb}] = K::SimpleSimpleMixEffect;
  data[{C::VBomb, C::VBomb}] = K::HVBombMixEffect;
  data[{C::HBomb, C::HBomb}] = K::HVBombMixEffect;
  // One row serves both orders, since BombPair compares and hashes without regard to order:
  // (VBomb, HBomb) finds this row too.
  data[{C::HBomb, C::VBomb}] = K::HVBombMixEffect;
  data[{C::VBomb, C::SimpleBomb}] = K::SimpleVBombMixEffect;
  data[{C::HBomb, C::SimpleBomb}] = K::SimpleHBombMixEffect;
  data[{C::RainbowBomb, C::SimpleChip}] = K::RainbowChipMixEffect;
  data[{C::RainbowBomb, C::RainbowBomb}] = K::RainbowRainbowMixEffect;
  data[{C::RainbowBomb, C::SimpleBomb}] = K::RainbowSimpleMixEffect;
  data[{C::RainbowBomb, C::HBomb}] = K::RainbowHBombMixEffect;
  data[{C::RainbowBomb, C::VBomb}] = K::RainbowVBombMixEffect;
  isInit = true;
}

bool BombMixEffect::ContainsPair(ChipType pa, ChipType pb) { return ContainsPair({pa, pb}); }

bool BombMixEffect::ContainsPair(const BombPair& pair) { return data.contains(pair); }

BombMixEffect* BombMixEffect::Mix(ChipType pa, ChipType pb, SlotForChip* slot,
                                  SlotForChip* slotFrom, int targetId, int subId,
                                  Side swapDirection) {
  return Mix(BombPair(pa, pb), slot, slotFrom, targetId, subId, swapDirection);
}

BombMixEffect* BombMixEffect::Mix(const BombPair& pair, SlotForChip* slot, SlotForChip* slotFrom,
                                  int targetId, int subId, Side) {
  // Finds nothing until Initialize has filled the table. An unknown pair returns null before any
  // cell is touched.
  const auto row = data.find(pair);
  if (row == data.end()) return nullptr;
  Slot* cell = slot != nullptr ? slot->slot : nullptr;
  Slot* cellFrom = slotFrom != nullptr ? slotFrom->slot : nullptr;
  // Without a holder the effect would wait for one for ever and hold the turn with it.
  if (slot == nullptr) return nullptr;

  // The effects paint from their own cell, the target: jelly under the dragged chip would
  // otherwise be lost to the combination.
  if (MapData::main != nullptr && MapData::main->target == GoalTarget::Jelly && cell != nullptr &&
      cellFrom != nullptr && (cell->IsPaintedJelly || cellFrom->IsPaintedJelly)) {
    cell->PaintJelly(true);
    cellFrom->PaintJelly(true);
  }

  // From here on every way out must let the cells go: the failure branch below does so at once, a
  // placed effect through the two refs it is given.
  if (cell != nullptr) cell->PauseGravity(0.0f);
  if (cellFrom != nullptr) cellFrom->PauseGravity(0.0f);

  platform::GameObject* go = SpawnStringBlock::GetSpawnBlockObject(row->second);
  BombMixEffect* effect = go != nullptr ? go->GetComponent<BombMixEffect>() : nullptr;
  if (effect == nullptr) {
    platform::Log::Error("combination: no effect behind template " +
                         std::string(SpawnStringBlock::Get(row->second)));
    // An object that lacks the component was still taken from the block pool, so it goes back
    // there.
    if (go != nullptr) PoolRegistry::PoolGameBlocks().Despawn(go);
    // The cells must not stay paused behind an effect that never came.
    if (cell != nullptr) cell->ResumeGravity();
    if (cellFrom != nullptr) cellFrom->ResumeGravity();
    return nullptr;
  }
  effect->lockGravitySlot = cell;
  effect->lockGravitySlotFrom = cellFrom;
  // The colours first, so the chip grid records the effect's own colour.
  effect->id = targetId;
  effect->targetId = targetId;
  effect->subId = subId;
  if (cell != nullptr) {
    cell->SetChip(effect);
  } else {
    slot->SetChip(effect);
  }
  effect->GetTransform().SetLocalPosition({});
  effect->StartMixEffect();
  SoundSFX::PlayCap(SFXIndex::Fusion);
  // The dragged chip's cell is now held for 0.24 s only, while the target cell stays held until
  // the effect ends.
  if (cellFrom != nullptr) cellFrom->PauseGravity(0.24f);
  return effect;
}

void BombMixEffect::Awake() {
  Chip::Awake();
  chipType = ChipType::None;
}

void BombMixEffect::OnSpawned() {
  Chip::OnSpawned();
  // EndMixEffect leaves the lock open, so a reused effect must close it again; otherwise
  // DestroyChipFunction would not wait for the new run to end.
  destroingLock = true;
  // A pooled effect starts colourless: Mix or the crushed rainbow decides its colours.
  id = -1;
  targetId = -1;
  subId = -1;
  lockGravitySlot.Reset();
  lockGravitySlotFrom.Reset();
}

void BombMixEffect::OnDespawned() {
  // An effect taken off the board half way (the scene ends) frees what it held.
  ReleaseLockDrop();
  ResumeLockedCells();
  Chip::OnDespawned();
}

void BombMixEffect::ResumeLockedCells() {
  if (Slot* s = lockGravitySlot.Get()) s->ResumeGravity();
  if (Slot* s = lockGravitySlotFrom.Get()) s->ResumeGravity();
  // Cleared so that a second call, such as the one in OnDespawned after a hand-back, resumes
  // nothing: by then another effect may have paused the same cells.
  lockGravitySlot.Reset();
  lockGravitySlotFrom.Reset();
}

platform::Routine BombMixEffect::DestroyChipFunction() {
  while (destroingLock) co_await platform::NextFrame();
  ResumeLockedCells();
  ParentRemove();
  ReturnToPool();
}

void BombMixEffect::EndMixEffect() {
  destroingLock = false;
  StartRoutine(DestroyChipFunction());
}

platform::Routine BombMixEffect::WaitForHolder() {
  while (!parentSlot) co_await platform::NextFrame();
}

Slot* BombMixEffect::Cell() const {
  // Null while the effect sits in no holder, so callers test the result.
  SlotForChip* holder = parentSlot.Get();
  return holder != nullptr ? holder->slot : nullptr;
}

void BombMixEffect::CrushCell(int x, int y, Side dir, bool jelly) {
  if (BoardManager* board = BoardManager::main) {
    board->SlotCrush(x, y, false, ScoreType::ChipCrushByItemBlock, true, 0, id, dir, jelly, subId);
  }
}

void BombMixEffect::FinalCrush(int x, int y) {
  if (BoardManager* board = BoardManager::main) {
    board->SlotCrush(x, y, false, ScoreType::None, false, 0, -1, Side::Null, false, -1);
  }
}

void BombMixEffect::SpawnEffectPoolObject(SpawnStringEffectType kind, platform::Vec3 at,
                                          float seconds) {
  if (!PoolRegistry::IsEnablePoolGameEffect()) return;
  platform::GameObject* go =
      PoolRegistry::SpawnFrom(PoolRegistry::GAME_EFFECT, SpawnStringEffect::Get(kind));
  if (go == nullptr) return;
  // The position came in by value, so the shift leaves the caller's copy alone.
  at.z -= 1.0f;
  go->GetTransform().SetPosition(at);
  PoolRegistry::PoolGameEffect().Despawn(go, seconds);
}

void BombMixEffect::HoldLockDrop() {
  GameMain* gm = GameMain::main;
  // A second hold by the same effect does nothing, which keeps one Take matched to one Give.
  if (holdsLockDrop || gm == nullptr) return;
  // Holds counted for an earlier GameMain do not carry over: with two left from the last scene,
  // the first hold here makes the count 1, not 3.
  if (lockDropOwner.Get() != gm) {
    lockDropOwner = gm;
    lockDropHolds = 0;
  }
  ++lockDropHolds;
  holdsLockDrop = true;
  gm->isLockDrop.Take();
}

void BombMixEffect::ReleaseLockDrop() {
  if (!holdsLockDrop) return;
  holdsLockDrop = false;
  GameMain* gm = lockDropOwner.Get();
  // The GameMain whose lock was taken is gone, so there is nothing to give back and the count
  // starts over.
  if (gm == nullptr) {
    lockDropHolds = 0;
    return;
  }
  if (lockDropHolds > 0) --lockDropHolds;
  gm->isLockDrop.Give();
}

int BombMixEffect::LockDropHolds() {
  // Holds counted for a GameMain other than the current one read as 0.
  return lockDropOwner.Get() == GameMain::main ? lockDropHolds : 0;
}

}  // namespace plumvale
