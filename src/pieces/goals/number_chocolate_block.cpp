/*
 * Holds a cell with a closed number until that number is called, then puts a chip in its place.
 * The board's build supplies colour and number, Start shows the closed sprite, and
 * ActiveNumberChocolate spawns the chip from the block pool into the same slot before the block
 * leaves the board. All of these steps hang on inOrder: with 0 there, neither the sprite nor the
 * call does anything.
 */
#include "pieces/goals/number_chocolate_block.h"

#include "board/board_render.h"
#include "board/slot.h"
#include "core/spawn/pool_registry.h"
#include "core/spawn/spawn_string_block.h"
#include "level/level_log.h"
#include "pieces/goals/number_chocolate_chip.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/game_object.h"

namespace plumvale {

std::string NumberChocolateBlock::SpritePath(int order) {
  return "Block/NumberChocolate" + std::to_string(order);
}

void NumberChocolateBlock::Awake() {
  BlockInterface::Awake();
  for (int n = 1; n <= 9; ++n) deactiveBlockSprites[static_cast<size_t>(n - 1)] = SpritePath(n);
}

void NumberChocolateBlock::Initialize() {
  if (Slot* s = slot.Get()) s->gravity = false;
}

void NumberChocolateBlock::Initialize(int chipId, int order) {
  Initialize();
  // A colour outside 0..5 becomes 4, which keeps the block type below within six consecutive
  // values; chipId 2, for example, gives NumberChocolate_1 + 2.
  if (chipId < 0 || chipId > 5) chipId = 4;
  colorID = chipId;
  blockType = static_cast<IBlockType>(static_cast<int>(IBlockType::NumberChocolate_1) + chipId);
  if (!NumberChocolateChip::IsValidOrder(order)) {
    const Slot* s = slot.Get();
    LevelLog("number chocolate: number " + std::to_string(order) + " outside 1..9" +
             (s != nullptr ? " at " + std::to_string(s->x) + "x" + std::to_string(s->y)
                           : std::string()) +
             "; the block stays closed");
    inOrder = 0;
    return;
  }
  inOrder = order;
}

void NumberChocolateBlock::Start() {
  BlockInterface::Start();
  ShowNumber();
}

void NumberChocolateBlock::ShowNumber() {
  if (spriteRenderer != nullptr && NumberChocolateChip::IsValidOrder(inOrder))
    SetRendererSprite(spriteRenderer, deactiveBlockSprites[static_cast<size_t>(inOrder - 1)]);
}

void NumberChocolateBlock::ActiveNumberChocolate(int order) {
  // The range test is needed beside the comparison: a block left at 0 would otherwise answer a
  // call for order 0.
  if (order != inOrder || destroying || !NumberChocolateChip::IsValidOrder(inOrder)) return;
  Slot* s = slot.Get();
  if (s == nullptr) return;
  platform::GameObject* go = PoolRegistry::IsEnablePoolGameBlocks()
                                 ? PoolRegistry::PoolGameBlocks().Spawn(
                                       SpawnStringBlock::Get(SpawnStringBlockType::NumberChocolate))
                                 : nullptr;
  if (auto* chip = go != nullptr ? go->GetComponent<NumberChocolateChip>() : nullptr) {
    go->SetName("NumberChocolate_" + std::to_string(s->x) + "x" + std::to_string(s->y));
    go->GetTransform().SetParent(&s->GetTransform(), false);
    // The position is set after the parent, so the chip appears exactly where the block stood,
    // whatever its offset under the slot.
    go->GetTransform().SetPosition(GetTransform().Position());
    chip->Initialize(colorID, inOrder);
    s->SetChip(chip);
  } else if (go != nullptr) {
    PoolRegistry::PoolGameBlocks().Despawn(go);
  }
  LeaveBoard(false);
}

}  // namespace plumvale
