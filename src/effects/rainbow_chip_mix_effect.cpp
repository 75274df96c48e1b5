/*
 * Throws a bolt at each chip of one colour and crushes the cells when the bolts arrive. The effect
 * starts through StartMixEffect, or through StartOnCrushedRainbow, which first spawns it and puts
 * it in the cell. MixEffect then locks drops, picks the targets and calls ThrowBolt for them at
 * fixed intervals. ThrowBolt schedules the crush and pushes lastLanding forward, and MixEffect
 * waits for that time before it unlocks drops and finishes.
 */
#include "effects/rainbow_chip_mix_effect.h"

#include <algorithm>
#include <cmath>

#include "board/board_manager.h"
#include "board/slot.h"
#include "board/slot_for_chip.h"
#include "core/sound/sound_sfx.h"
#include "core/spawn/pool_registry.h"
#include "core/util/util_manager.h"
#include "effects/rainbow_targets.h"
#include "platform/pool/object_pool.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/time.h"
#include "platform/tween/tween.h"
#include "play/game_main.h"

namespace plumvale {

void RainbowChipMixEffect::StartMixEffect() { StartRoutine(MixEffect()); }

RainbowChipMixEffect* RainbowChipMixEffect::StartOnCrushedRainbow(Slot* cell,
                                                                  platform::Vec3 position,
                                                                  int fromCrushId) {
  if (cell == nullptr || !PoolRegistry::IsEnablePoolGameBlocks()) return nullptr;
  platform::GameObject* go =
      SpawnStringBlock::GetSpawnBlockObject(SpawnStringBlockType::RainbowChipMixEffect);
  auto* effect = go != nullptr ? go->GetComponent<RainbowChipMixEffect>() : nullptr;
  if (effect == nullptr) {
    if (go != nullptr) PoolRegistry::PoolGameBlocks().Despawn(go);
    return nullptr;
  }
  // The holder and the target colour must be set before the start: the routine first waits for a
  // holder, then reads its position and later uses targetId.
  cell->SetChip(effect);
  effect->canMove = false;
  go->GetTransform().SetPosition(position);
  effect->targetId = fromCrushId;
  effect->StartMixEffect();
  return effect;
}

float RainbowChipMixEffect::FlightTime(float distance) {
  // Distance 0 takes 0.6 s, 5.5 cells take 0.95 s, and 11 or more take 1.3 s.
  const float t = std::min(distance / FAR_DISTANCE, 1.0f);
  return 0.6f + 0.7f * t;
}

std::vector<platform::Ref<SlotForChip>> RainbowChipMixEffect::ChooseTargets(int targetId) {
  std::vector<Chip*> eligible;
  for (Chip* c : RainbowTargets::BoardChips()) {
    if (RainbowTargets::IsEligible(*c)) eligible.push_back(c);
  }
  const int colour = targetId == -1 ? RainbowTargets::MostFrequentColor(eligible) : targetId;
  std::vector<platform::Ref<SlotForChip>> targets;
  // With no coloured chip the list stays empty. Leaving here also keeps chips whose id is -1 from
  // matching a colour of -1.
  if (colour == -1) return targets;
  for (Chip* c : eligible) {
    if (c->id == colour) targets.emplace_back(c->parentSlot.Get());
  }
  return targets;
}

void RainbowChipMixEffect::ThrowBolt(SlotForChip& target, int sx, int sy, bool jelly) {
  Chip* chip = target.GetChip();
  SlotForChip* holder = chip != nullptr ? chip->parentSlot.Get() : nullptr;
  Slot* cell = holder != nullptr ? holder->slot : nullptr;
  // A chip without a holder or cell gives no coordinates to crush, so no bolt is thrown.
  if (cell == nullptr) return;
  const int x = cell->x;
  const int y = cell->y;
  const float distance = std::sqrt(static_cast<float>((x - sx) * (x - sx) + (y - sy) * (y - sy)));
  const float t = std::min(distance / FAR_DISTANCE, 1.0f);
  const float f = FlightTime(distance);

  if (PoolRegistry::IsEnablePoolGameEffect()) {
    platform::GameObject* bolt = PoolRegistry::SpawnFrom(
        PoolRegistry::GAME_EFFECT, SpawnStringEffect::Get(SpawnStringEffectType::RainbowThrow));
    if (bolt != nullptr) {
      platform::Vec3 from = GetTransform().Position();
      from.z -= 2.0f;
      platform::Vec3 to = chip->GetTransform().Position();
      // The target takes the bolt's depth, so the bolt keeps its z for the whole flight.
      to.z = from.z;
      platform::Transform& bt = bolt->GetTransform();
      bt.SetPosition(from);
      platform::Tweens::Move(bt, to, f).SetEase(platform::Ease::InOutCubic);
      // The art under the bolt keeps its own size and grows with it.
      bt.SetLocalScale(baseScale);
      // The bolt grows in the first half of the flight and shrinks back to 0.6 in the second,
      // which is delayed so the two tweens do not overlap. The peak is 1.2 at 5.5 cells and 1.8 at
      // 11 or more.
      platform::Tweens::Scale(bt, 0.6f + 1.2f * t, f / 2.0f).SetEase(platform::Ease::InCubic);
      platform::Tweens::Scale(bt, 0.6f, f / 2.0f).SetDelay(f / 2.0f);
      PoolRegistry::PoolGameEffect().Despawn(bolt, f);
    }
  }
  SoundSFX::PlayCap(SFXIndex::RainbowBombThrowEffect);
  if (BoardManager* board = BoardManager::main) {
    // The crush is delayed by the same f as the bolt's flight, so both reach the cell together.
    board->DelaySlotCrush(f, x, y, true, ScoreType::ChipCrushByItemBlock, true, 0, targetId,
                          Side::Null, jelly, -1);
  }
  SoundSFX::Play(SFXIndex::RainbowBombDamagedBlock, false, f);
  // The bolt thrown last need not land last: one thrown at 0 s for 1.3 s lands after one thrown at
  // 0.1 s for 0.6 s. Hence the maximum.
  lastLanding = std::max(lastLanding, platform::Time::Elapsed() + static_cast<double>(f));
}

platform::Routine RainbowChipMixEffect::MixEffect() {
  co_await WaitForHolder();
  Slot* cell = Cell();
  const int sx = cell != nullptr ? cell->x : 0;
  const int sy = cell != nullptr ? cell->y : 0;
  const bool jelly = cell != nullptr && cell->IsPaintedJelly;
  GetTransform().SetPosition(parentSlot->GetTransform().Position());
  ShowRainbowUse();
  GameMain* gm = GameMain::main;
  if (gm != nullptr) gm->EventCounter();
  HoldLockDrop();
  // If no bolt is thrown this stays 0, and the wait for the last landing ends at once.
  lastLanding = 0.0;
  co_await platform::Seconds(START_WAIT);

  std::vector<platform::Ref<SlotForChip>> targets = ChooseTargets(targetId);
  if ((gm = GameMain::main) != nullptr) gm->EventCounter();
  UtilManager::Shuffle(targets);
  loopSound = SoundSFX::Play(SFXIndex::RainbowBombLoop, true);
  SoundSFX::Play(SFXIndex::RainbowBombStart);
  for (const platform::Ref<SlotForChip>& target : targets) {
    if (SlotForChip* holder = target.Get(); holder != nullptr && holder->GetChip() != nullptr) {
      ThrowBolt(*holder, sx, sy, jelly);
    }
    co_await platform::Seconds(THROW_INTERVAL);
  }
  // A far bolt can outlast this: after the last throw come 0.1 s of interval and this 1 s, while
  // the longest flight takes 1.3 s. The landing loop below covers the rest.
  co_await platform::Seconds(END_WAIT);
  StopLoopSound();
  SoundSFX::Play(SFXIndex::RainbowBombEnd);
  // Nothing may fall before the last bolt has landed: it aims at the cell, not the chip.
  while (platform::Time::Elapsed() < lastLanding) co_await platform::NextFrame();
  co_await platform::NextFrame();

  ReleaseLockDrop();
  ParentRemove();
  // Uses the coordinates saved at the start, so it does not need the parent after ParentRemove.
  FinalCrush(sx, sy);
  HideRainbowUse();
  EndMixEffect();
}

}  // namespace plumvale
