/*
 * Watches the cell that holds the cracker and collects it on reaching an exit cell. Update polls
 * while the level is playing and no swap is running; CollectRoutine then frees the holder and
 * counts the goal one frame later.
 */
#include "pieces/goals/oreo_cracker.h"

#include "board/slot.h"
#include "board/slot_for_chip.h"
#include "level/collect_block_type.h"
#include "play/animation_assistant.h"
#include "play/game_main.h"

namespace plumvale {

void OreoCracker::Awake() {
  Chip::Awake();
  chipType = ChipType::OreoCracker;
  destroyable = false;
  id = -1;
}

void OreoCracker::Update() {
  Chip::Update();
  GameMain* gm = GameMain::main;
  SlotForChip* holder = parentSlot.Get();
  if (destroing || holder == nullptr || holder->slot == nullptr || gm == nullptr) return;
  if (!gm->isPlaying) return;
  if (AnimationAssistant::main != nullptr && AnimationAssistant::main->Swaping()) return;
  if (!holder->slot->bringDownEndSlot) return;
  // Set before the routine starts, so a later Update cannot begin a second collection and lower
  // the counts twice.
  destroing = true;
  StartRoutine(CollectRoutine());
}

platform::Routine OreoCracker::CollectRoutine() {
  if (GameMain::main != nullptr) GameMain::main->targetBringDownRemainCount -= 1;
  ParentRemove();
  co_await platform::NextFrame();
  if (GameMain::main != nullptr)
    GameMain::main->DecreaseCollect(static_cast<int>(CollectBlockType::OreoCracker), true);
  ReturnToPool();
}

}  // namespace plumvale
