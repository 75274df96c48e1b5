/*
 * Runs the hammer: waits for a tap on a cell it may hit, shows the effect there, and crushes the
 * cell half a second later. A cell refused by CheckCanCrush costs nothing and the loop keeps
 * waiting. After the hit the booster is spent and the turn ends. The shared flag
 * isMagicHammerUsing stays raised for the whole routine.
 */
#include "boosters/booster_magic_hammer.h"

#include "board/board_manager.h"
#include "board/slot.h"
#include "core/debug/debug.h"
#include "core/sound/sound_sfx.h"
#include "level/chip_type.h"
#include "pieces/block_interface.h"
#include "pieces/blocks/candy_factory.h"
#include "pieces/blocks/green_slime.h"
#include "pieces/blocks/pastry_bag.h"
#include "pieces/chip.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/templates.h"
#include "play/control_assistant.h"
#include "play/game_main.h"
#include "play/score_manager.h"

namespace plumvale {

namespace {
// A local of this type in the routine clears the flag on each way out, the early co_return ones
// included.
struct LowerHammerFlag {
  ~LowerHammerFlag() { BoosterMagicHammer::isMagicHammerUsing = false; }
};
}  // namespace

void BoosterMagicHammer::ForceStart() {
  boosterType = BoosterType::Hammer;
  Booster::ForceStart();
}

void BoosterMagicHammer::UseBooster(bool isTutorial) {
  Arm(isTutorial, "BOOSTER_GUIDE_HAMMER", SFXIndex::GameItemButtonClickHammer);
}

void BoosterMagicHammer::CancelBooster() { CancelInGame(); }

// A blocker decides alone: its EnableBoosterHammer is the answer and the chip is not looked at.
// With no blocker there must be a chip that is not BringDown, so an empty cell is refused.
bool BoosterMagicHammer::CheckCanCrush(Slot* targetSlot) {
  if (targetSlot == nullptr || !targetSlot->canBeCrush) return false;
  if (BlockInterface* block = targetSlot->GetBlock()) return block->EnableBoosterHammer();
  Chip* chip = targetSlot->GetChip();
  return chip != nullptr && chip->chipType != ChipType::BringDown;
}

void BoosterMagicHammer::ProcessWorkingBlock(Slot* targetSlot) {
  if (targetSlot == nullptr) return;
  BlockInterface* block = targetSlot->GetBlock();
  if (block == nullptr) return;
  // The hammer is the one way to finish a bag or a slime parent: they ignore the crush above.
  if (auto* factory = dynamic_cast<CandyFactory*>(block)) {
    factory->SpewCandyByBooster(BoosterType::Hammer);
  } else if (auto* bag = dynamic_cast<PastryBag*>(block)) {
    bag->CrushByBooster(BoosterType::Hammer);
  } else if (auto* parent = dynamic_cast<GreenSlimeParent*>(block)) {
    parent->CrushByBooster(BoosterType::Hammer);
  }
}

platform::Routine BoosterMagicHammer::UseMagicHammer() {
  isMagicHammerUsing = true;
  LowerHammerFlag lower;
  ReleasePressedChipOnExit release;
  onSelect = true;
  co_await WaitIdleBoard();
  while (onSelect) {
    Slot* target = nullptr;
    if (!NextTarget(target, false)) co_return;
    if (target == nullptr) {
      co_await platform::NextFrame();
      continue;
    }
    // The press is released so that the refused cell does not stay held, and the hammer remains
    // armed for another try.
    if (!CheckCanCrush(target)) {
      StartRoutine(EffectSelectFail(target->GetGameObject()));
      if (ControlAssistant::main != nullptr) ControlAssistant::main->ReleasePressedChip();
      co_await platform::NextFrame();
      continue;
    }
    const platform::Vec3 at = target->GetTransform().Position();
    platform::Ref<platform::GameObject> effect(
        platform::Templates::Has(EFFECT)
            ? platform::Instantiate(EFFECT, platform::Vec3{at.x, at.y, 0.0f})
            : nullptr);
    // Without its effect the hammer is not used: the player keeps it.
    if (!effect) {
      Debug::LogWarningFormat("Booster: the effect {0} is missing; the hammer is kept", EFFECT);
      CancelBooster();
      co_return;
    }
    GameMain* gm = GameMain::main;
    gm->isPlaying = false;
    // The coordinates are copied because the board may change or go during the wait; afterwards
    // the cell is looked up anew instead of using the old pointer.
    const int x = target->x, y = target->y;
    co_await platform::Seconds(0.5f);
    if (BoardManager* board = BoardManager::main) {
      board->SlotCrush(x, y, false, ScoreType::ChipCrushByItemBlock, true, 0, -1, Side::Null, false,
                       -1);
      SoundSFX::Play(SFXIndex::GameItemUseHammer);
      // Comes after SlotCrush and reads the cell again, so a blocker that the crush removed gets
      // no second hit.
      ProcessWorkingBlock(board->GetSlot(x, y));
    }
    HideArmed();
    if (ControlAssistant::main != nullptr) ControlAssistant::main->ReleasePressedChip();
    CompleteUseBooster();
    onSelect = false;
    // The effect lives about 1.3 seconds in all: 0.5 before the hit and 0.8 after it.
    if (effect) platform::Destroy(effect.Get(), 0.8f);
    if ((gm = GameMain::main) != nullptr) {
      gm->isPlaying = true;
      gm->TurnEndAfterUsingBooster();
    }
  }
}

}  // namespace plumvale
