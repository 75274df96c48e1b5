/*
 * Keeps gravity off in the box's slot until RemoveBlock is called, which plays a crush effect,
 * gives the slot back and disposes of the object.
 */
#include "pieces/blocks/fruits_box.h"

#include "board/slot.h"
#include "board/slot_gravity.h"
#include "core/spawn/content_assistant.h"
#include "core/spawn/pool_registry.h"
#include "platform/runtime/game_object.h"

namespace plumvale {

void FruitsBox::Initialize() {
  if (Slot* s = slot.Get()) s->gravity = false;
  SlotGravity::Reshading();
}

void FruitsBox::RemoveBlock() {
  if (ContentAssistant::main != nullptr) {
    if (platform::GameObject* fx =
            ContentAssistant::main->GetItem("BlockCrush", GetTransform().Position())) {
      platform::Destroy(fx, 0.5f);
    }
  }
  // The box lets go of its cell and grid entry like every other blocker that leaves.
  Crush();
  if (Slot* s = slot.Get()) {
    s->gravity = true;
    if (s->GetBlock() == this) s->SetBlock(nullptr);
  }
  slot.Reset();
  SlotGravity::Reshading();
  auto& pool = PoolRegistry::PoolGameBlocks();
  // Only a box the pool counts as spawned goes back to it; one created another way is destroyed
  // instead.
  if (pool.IsSpawned(GetGameObject())) {
    pool.Despawn(GetGameObject());
  } else {
    platform::Destroy(GetGameObject());
  }
}

}  // namespace plumvale
