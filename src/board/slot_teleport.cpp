#include "board/slot_teleport.h"

#include "board/board_manager.h"
#include "board/refill_rules.h"
#include "board/slot.h"
#include "board/slot_for_chip.h"
#include "pieces/chip.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/time.h"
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
  if (t == nullptr || slot == nullptr || gm == nullptr || !gm->CanIGravity()) return;
  Chip* chip = slot->GetChip();
  if (chip == nullptr || !chip->canMove || t->GetChip() != nullptr || slot->GetBlock() != nullptr)
    return;
  const platform::Vec3 d = chip->GetTransform().Position() - GetTransform().Position();
  if (d.x * d.x + d.y * d.y + d.z * d.z >= 1e-10f) return;
  const float now = static_cast<float>(platform::Time::Elapsed());
  if (now - lastTime < delay) return;
  lastTime = now;
  TeleportChip(chip, t);
}

void SlotTeleport::TeleportChip(Chip* chip, Slot* target) {
  if (chip == nullptr || target == nullptr || !chip->GetGameObject()->ActiveInHierarchy()) return;
  chip->StartRoutine(TeleportRoutine(chip, target));
}

platform::Routine SlotTeleport::TeleportRoutine(Chip* chip, platform::Ref<Slot> target) {
  // Owned by the chip: it ends if the chip goes back to its pool on the way.
  const platform::Vec3 scale = chip->GetTransform().LocalScale();
  chip->canMove = false;
  for (float t = 0.0f; t < SHRINK_TIME;) {
    co_await platform::NextFrame();
    t += platform::Time::DeltaTime();
    const float k = t >= SHRINK_TIME ? 0.0f : 1.0f - t / SHRINK_TIME;
    chip->GetTransform().SetLocalScale(scale * k);
  }
  if (Slot* t = target.Get(); t != nullptr && t->GetChip() == nullptr) {
    t->SetChip(chip);
    const platform::Vec3 at = t->slotForChip != nullptr ? t->slotForChip->GetTransform().Position()
                                                        : t->GetTransform().Position();
    chip->GetTransform().SetPosition(at);
  }
  for (float t = 0.0f; t < SHRINK_TIME;) {
    co_await platform::NextFrame();
    t += platform::Time::DeltaTime();
    const float k = t >= SHRINK_TIME ? 1.0f : t / SHRINK_TIME;
    chip->GetTransform().SetLocalScale(scale * k);
  }
  chip->canMove = true;
}

}  // namespace plumvale
