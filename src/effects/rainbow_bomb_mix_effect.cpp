/*
 * Converts the plain chips of one colour into bombs and then fires them together with the matching
 * bombs already on the board. A single routine, MixEffect, gathers the chips, converts them in
 * shuffled order and works through destroyList. Drops stay locked and the matching flag stays set
 * from before the gathering until the firing is over; the final crush on the effect's own cell
 * follows the release.
 */
#include "effects/rainbow_bomb_mix_effect.h"

#include <vector>

#include "board/board_manager.h"
#include "board/board_random.h"
#include "board/slot.h"
#include "board/slot_for_chip.h"
#include "core/sound/sound_sfx.h"
#include "core/spawn/pool_registry.h"
#include "core/util/util_manager.h"
#include "effects/rainbow_targets.h"
#include "pieces/block_interface.h"
#include "pieces/simple_chip.h"
#include "platform/pool/object_pool.h"
#include "platform/runtime/game_object.h"
#include "play/game_main.h"

namespace plumvale {

namespace {
bool IsLineKind(Powerup p) { return p == Powerup::ColorHBomb || p == Powerup::ColorVBomb; }

// Both line directions count as one kind, so a horizontal target also gathers the vertical bombs
// already lying on the board.
bool IsOfTargetKind(const Chip& c, Powerup targetBomb) {
  if (IsLineKind(targetBomb)) return c.chipType == ChipType::HBomb || c.chipType == ChipType::VBomb;
  return c.chipType == ChipType::SimpleBomb;
}
}  // namespace

void RainbowBombMixEffect::StartMixEffect() { StartRoutine(MixEffect()); }

platform::Routine RainbowBombMixEffect::MixEffect() {
  co_await WaitForHolder();
  GetTransform().SetPosition(parentSlot->GetTransform().Position());
  ShowRainbowUse();
  HoldLockDrop();
  SetIsMatching(true);
  if (GameMain* gm = GameMain::main) gm->EventCounter();
  loopSound = SoundSFX::Play(SFXIndex::RainbowBombLoop, true);
  SoundSFX::Play(SFXIndex::RainbowBombStart);
  Slot* cell = Cell();
  // The coordinates are copied before the long waits, for the final crush at the end.
  const int sx = cell != nullptr ? cell->x : 0;
  const int sy = cell != nullptr ? cell->y : 0;

  const std::vector<Chip*> chips = RainbowTargets::BoardChips();
  std::vector<Chip*> plain;
  for (Chip* c : chips) {
    if (dynamic_cast<SimpleChip*>(c) != nullptr && RainbowTargets::IsEligible(*c))
      plain.push_back(c);
  }
  const int colour = targetId == -1 ? RainbowTargets::MostFrequentColor(plain) : targetId;
  // Holders are kept instead of chips because conversion replaces the chip, and as Refs because
  // they are looked up again after waits.
  std::vector<platform::Ref<SlotForChip>> targets;
  for (Chip* c : plain) {
    if (c->id == colour) targets.emplace_back(c->parentSlot.Get());
  }
  UtilManager::Shuffle(targets);

  // Filled before any conversion, so bombs that were already there fire first and the converted
  // cells follow.
  std::vector<platform::Ref<SlotForChip>> destroyList;
  for (Chip* c : chips) {
    SlotForChip* holder = c->parentSlot.Get();
    if (holder == nullptr || (holder->slot != nullptr && !holder->slot->canBeCrush)) continue;
    if (IsOfTargetKind(*c, targetBomb)) destroyList.emplace_back(holder);
  }

  for (const platform::Ref<SlotForChip>& target : targets) {
    SlotForChip* holder = target.Get();
    Chip* old = holder != nullptr ? holder->GetChip() : nullptr;
    // A chip taken meanwhile (by a nested effect) leaves nothing to convert.
    if (old == nullptr || old->destroing || holder->slot == nullptr) continue;
    if (IsLineKind(targetBomb)) {
      // The draw overwrites targetBomb, but the result is still a line kind, so the test above
      // holds for the next chip as well.
      targetBomb = BoardRandom::Range(0, 2) == 1 ? Powerup::ColorVBomb : Powerup::ColorHBomb;
    }
    BoardManager* board = BoardManager::main;
    Chip* made = board != nullptr
                     ? board->AddPowerup(holder->slot->x, holder->slot->y, targetBomb, -1)
                     : nullptr;
    // The firing loop finds bombs through their holder, so the new chip must end up in this one.
    if (made != nullptr && made->parentSlot.Get() != holder) holder->SetChip(made);
    destroyList.push_back(target);
    SoundSFX::PlayCap(SFXIndex::Fusion);
    co_await platform::Seconds(STEP_WAIT);
  }
  co_await platform::Seconds(BEFORE_FIRING_WAIT);
  if (GameMain* gm = GameMain::main) gm->EventCounter();

  for (const platform::Ref<SlotForChip>& entry : destroyList) {
    SlotForChip* holder = entry.Get();
    Chip* c = holder != nullptr ? holder->GetChip() : nullptr;
    // An earlier bomb may have taken this chip already; such an entry is skipped without costing a
    // step's wait.
    if (c == nullptr || c->destroing) continue;
    Slot* s = holder->slot;
    if (s != nullptr) {
      if (BlockInterface* block = s->GetBlock()) block->BlockCrush(-1, -1);
    }
    c->DestroyChip(-1, Side::Null, false);
    co_await platform::Seconds(STEP_WAIT);
  }
  co_await platform::Seconds(END_WAIT);

  SetIsMatching(false);
  ReleaseLockDrop();
  FinalCrush(sx, sy);
  HideRainbowUse();
  StopLoopSound();
  SoundSFX::Play(SFXIndex::RainbowBombEnd);
  EndMixEffect();
}

}  // namespace plumvale
