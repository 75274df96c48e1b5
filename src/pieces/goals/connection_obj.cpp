/*
 * Holds a slot without gravity until Rescue throws the piece to its goal and gives the slot back
 * to falling chips.
 */
#include "pieces/goals/connection_obj.h"

#include "board/slot.h"
#include "board/slot_gravity.h"
#include "level/collect_block_type.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/game_object.h"
#include "play/game_main.h"

namespace plumvale {

void ConnectionObj::Initialize() {
  Slot* s = slot.Get();
  if (s == nullptr) return;
  s->gravity = false;
  s->RockCandyRemove();
}

void ConnectionObj::Rescue() {
  // A second call would throw and count the piece again.
  if (destroying) return;
  destroying = true;
  platform::GameObject* go = GetGameObject();
  for (platform::SpriteRenderer* sr : go->GetComponentsInChildren<platform::SpriteRenderer>(true))
    sr->SetSortingLayerName("GameEffect");
  Slot* s = slot.Get();
  // The piece flies out of the board: off its cell, so the flight is not moved with it.
  go->GetTransform().SetParent(nullptr, true);
  if (GameMain::main != nullptr)
    GameMain::main->ThrowCollectItem(go, static_cast<int>(CollectBlockType::GlimmerwayConnect),
                                     0.1f, nullptr);
  Crush();
  if (s != nullptr) {
    s->gravity = true;
    // Cleared after a check, so a block that has already taken this piece's place in the slot is
    // kept.
    if (s->GetBlock() == this) s->SetBlock(nullptr);
  }
  // Runs last, once the slot has its gravity back.
  SlotGravity::Reshading();
}

}  // namespace plumvale
