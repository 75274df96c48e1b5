/*
 * Carries a blocker from pool preparation to its removal from the board. Awake stocks the crush
 * effect that GetCrushPoolObject later spawns; Crush marks the blocker as going, and LeaveBoard
 * builds on it to free the cell and destroy the object.
 */
#include "pieces/block_interface.h"

#include "board/board_manager.h"
#include "board/slot.h"
#include "board/slot_gravity.h"
#include "core/spawn/pool_registry.h"
#include "level/map_board_data.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/templates.h"
#include "play/game_main.h"

namespace plumvale {

Slot* BlockInterface::GetSlot() const { return slot.Get(); }

void BlockInterface::MoveToSlot(Slot* to) { slot = to; }

int BlockInterface::CurrentEventCount() {
  return GameMain::main != nullptr ? GameMain::main->eventCount : 0;
}

void BlockInterface::Awake() {
  AnimationObject::Awake();
  if (CrushEffectTemplate.empty() || !PoolRegistry::IsEnablePoolGamePlaying()) return;
  BoardManager* board = BoardManager::main;
  // Later sub-boards skip this, so they add no further instances.
  if (board == nullptr || board->CurrentMapIndex != 0) return;
  if (platform::GameObject* effect = platform::Instantiate(CrushEffectTemplate)) {
    PoolRegistry::PoolGamePlaying().Add(effect, CrushEffectTemplate, true, true);
  }
}

void BlockInterface::Crush() {
  destroying = true;
  Slot* s = slot.Get();
  BoardManager* board = BoardManager::main;
  // The flag above is set even when the cell or board data is missing; only the grid update
  // depends on them.
  if (s != nullptr && board != nullptr && board->boardData != nullptr && InLevelGrid(s->x, s->y)) {
    board->boardData->blocks[static_cast<size_t>(s->x)][static_cast<size_t>(s->y)] =
        IBlockType::None;
  }
}

platform::GameObject* BlockInterface::GetCrushPoolObject() {
  if (CrushEffectTemplate.empty() || !PoolRegistry::IsEnablePoolGamePlaying()) return nullptr;
  return PoolRegistry::PoolGamePlaying().Spawn(CrushEffectTemplate);
}

void BlockInterface::DespawnCrushPoolObject(platform::GameObject* despawnObj, float despawnTime) {
  if (despawnObj == nullptr || CrushEffectTemplate.empty() ||
      !PoolRegistry::IsEnablePoolGamePlaying())
    return;
  // Zero or a negative time takes the overload without a delay.
  if (despawnTime > 0.0f) {
    PoolRegistry::PoolGamePlaying().Despawn(despawnObj, despawnTime);
  } else {
    PoolRegistry::PoolGamePlaying().Despawn(despawnObj);
  }
}

void BlockInterface::OnDespawned() {
  // Clears what the last use left behind, so a reused object does not start out as destroying or
  // tinted.
  destroying = false;
  if (auto* sr = GetGameObject()->GetComponent<platform::SpriteRenderer>())
    sr->color = platform::Color::White();
}

void BlockInterface::LeaveBoard(bool rescueCheck) {
  Crush();
  Slot* s = slot.Get();
  if (s != nullptr) {
    s->gravity = true;
    // A block that has already taken this one's place in the cell is left alone.
    if (s->GetBlock() == this) s->SetBlock(nullptr);
  }
  SlotGravity::Reshading();
  platform::Destroy(GetGameObject());
  // Uses the saved cell pointer, because the blocker has been handed to Destroy by now.
  if (rescueCheck && s != nullptr && GameMain::main != nullptr)
    GameMain::main->CheckRescueGingerMan(s->x, s->y);
}

}  // namespace plumvale
