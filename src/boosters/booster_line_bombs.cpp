/*
 * Runs the two line-bomb boosters: the tapped cell receives a bomb and the bomb is destroyed in
 * the same frame to set it off. UseBooster arms the button; the routine waits for an idle board,
 * asks NextTarget for a cell once a frame and passes it to Fire. Fire's result settles the use:
 * true spends the booster and ends the turn, false cancels and leaves it unspent.
 */
#include "boosters/booster_line_bombs.h"

#include <string>

#include "board/board_manager.h"
#include "board/slot.h"
#include "core/analytics/app_event_manager.h"
#include "core/debug/debug.h"
#include "core/sound/sound_sfx.h"
#include "core/spawn/pool_registry.h"
#include "core/spawn/spawn_string_block.h"
#include "level/chip_type.h"
#include "pieces/block_interface.h"
#include "pieces/chip.h"
#include "pieces/color_h_bomb.h"
#include "pieces/color_v_bomb.h"
#include "platform/runtime/game_object.h"
#include "play/control_assistant.h"
#include "play/game_main.h"

namespace plumvale {

void BoosterHBomb::ForceStart() {
  boosterType = BoosterType::HBomb;
  Booster::ForceStart();
}

void BoosterVBomb::ForceStart() {
  boosterType = BoosterType::VBomb;
  Booster::ForceStart();
}

void BoosterLineBomb::UseBooster(bool isTutorial) {
  Arm(isTutorial, horizontal_ ? "BOOSTER_GUIDE_HBOMB" : "BOOSTER_GUIDE_VBOMB",
      SFXIndex::GameItemButtonClickCandyBomb);
}

void BoosterLineBomb::CancelBooster() { CancelInGame(); }

bool BoosterLineBomb::Fire(Slot* target) {
  BlockInterface* block = target->GetBlock();
  Chip* chip = target->GetChip();
  int color = 0;
  // Only a chip with no blocker over it lends its colour: a free chip of id 3 gives 3, while a
  // blocked cell, an empty one or a negative id keeps 0.
  if (block == nullptr && chip != nullptr && chip->id >= 0) color = chip->id;
  // The bomb is made first: when it cannot be, the board stays as it was.
  platform::GameObject* go = horizontal_ ? SpawnStringBlock::GetSpawnBlockObjectHBomb(color)
                                         : SpawnStringBlock::GetSpawnBlockObjectVBomb(color);
  Chip* bomb = nullptr;
  if (go != nullptr) {
    if (horizontal_)
      bomb = go->GetComponent<ColorHBomb>();
    else
      bomb = go->GetComponent<ColorVBomb>();
  }
  // Either nothing was spawned or the object lacks the bomb component; in the second case it goes
  // back to the pool, as nothing else holds it.
  if (bomb == nullptr) {
    if (go != nullptr) PoolRegistry::PoolGameBlocks().Despawn(go);
    const char* error = go == nullptr ? "bomb == null" : "effect == null";
    if (horizontal_)
      AppEventManager::Instance().SendAppEvent(
          "ERROR_H_BOMB_USE_CANDYPACK", std::nullopt,
          {{"ERROR", std::string(go == nullptr ? "hBomb == null" : error)}});
    Debug::LogWarningFormat("Booster: the line bomb of colour {0} cannot be made ({1}); kept",
                            color, std::string(error));
    return false;
  }
  platform::Ref<Chip> aside;
  if (block == nullptr) {
    if (chip != nullptr) {
      // A BringDown chip must outlive the blast, so it is held while the bomb takes its place and
      // seated again at the end.
      if (chip->chipType == ChipType::BringDown)
        aside = platform::Ref<Chip>(chip);
      else
        chip->DestroyChip(-1, Side::Null, false);
    }
  } else {
    // The horizontal bomb remembers the chip from before the crush; the vertical one reads the
    // cell afterwards, so it sees what the crush left there.
    if (horizontal_) aside = platform::Ref<Chip>(chip);
    if (BoardManager::main != nullptr)
      BoardManager::main->BlockCrush(target->x, target->y, false, -1, -1);
    if (!horizontal_) aside = platform::Ref<Chip>(target->GetChip());
  }
  target->SetChip(bomb);
  bomb->GetTransform().SetLocalPosition({});
  bomb->DestroyChip(-1, Side::Null, true);
  if (aside) target->SetChip(aside.Get());
  return true;
}

platform::Routine BoosterLineBomb::UseCandyPack() {
  ReleasePressedChipOnExit release;
  onSelect = true;
  co_await WaitIdleBoard();
  while (onSelect) {
    Slot* target = nullptr;
    // False ends the routine; true with a null target means no cell has been chosen yet, so the
    // loop tries again next frame.
    if (!NextTarget(target, false)) co_return;
    if (target == nullptr) {
      co_await platform::NextFrame();
      continue;
    }
    GameMain* gm = GameMain::main;
    gm->isPlaying = false;
    HideArmed();
    SoundSFX::Play(SFXIndex::GameItemUseHammer);
    const bool fired = Fire(target);
    // A bomb that could not be made is not paid for.
    if (fired) CompleteUseBooster();
    if (ControlAssistant::main != nullptr) ControlAssistant::main->ReleasePressedChip();
    onSelect = false;
    gm->isPlaying = true;
    if (fired)
      gm->TurnEndAfterUsingBooster();
    else
      Booster::CancelBooster();
  }
}

}  // namespace plumvale
