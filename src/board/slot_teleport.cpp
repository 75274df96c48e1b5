/*
 * Carries chips from this cell to a target cell that need not be a neighbour. Start looks the
 * target up once from targetID and flags it, and Update then checks each frame whether a chip may
 * go across.
 */
#include "board/slot_teleport.h"

#include "board/board_manager.h"
#include "board/refill_rules.h"
#include "board/slot.h"
#include "pieces/chip.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/time.h"
#include "play/animation_assistant.h"
#include "play/game_main.h"

namespace plumvale {

SlotTeleport::Cell SlotTeleport::ConvertIDtoPosition(int teleportID) {
  const RefillRules::Cell c = RefillRules::ConvertIDtoPosition(teleportID);
  return {c.x, c.y};
}

void SlotTeleport::Start() {
  slot = GetGameObject()->GetComponent<Slot>();
  const Cell cell = ConvertIDtoPosition(targetID);
  if (BoardManager* board = BoardManager::main) target = board->GetSlot(cell.x, cell.y);
  if (Slot* t = target.Get()) t->teleportTarget = true;
}

void SlotTeleport::Update() {
  Slot* t = target.Get();
  GameMain* gm = GameMain::main;
  if (t == nullptr || slot == nullptr || gm == nullptr || AnimationAssistant::main == nullptr ||
      !gm->CanIGravity())
    return;
  Chip* chip = slot->GetChip();
  if (chip == nullptr || !chip->canMove || t->GetChip() != nullptr || slot->GetBlock() != nullptr)
    return;
  // The distance is squared, so 1e-10 means within 1e-5 units: a chip still sliding into the cell
  // waits.
  const platform::Vec3 d = chip->GetTransform().Position() - GetTransform().Position();
  if (d.x * d.x + d.y * d.y + d.z * d.z >= 1e-10f) return;
  const float now = static_cast<float>(platform::Time::Elapsed());
  // lastTime starts at -10, so the first chip passes even at time 0, as 0 - (-10) is well over
  // 0.15.
  if (now - lastTime < delay) return;
  lastTime = now;
  AnimationAssistant::main->TeleportChip(chip, t);
}

}  // namespace plumvale
