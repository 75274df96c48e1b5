/*
 * Hands a resting chip from cell to cell, straight along the drop direction if possible and
 * diagonally otherwise. GravityReaction runs on each Update and stores the chip in a field, from
 * which TrySlide takes it. Shading computes the shadow flag from a scan of the board, and
 * Reshading repeats that for the components under slotGroup.
 */
#include "board/slot_gravity.h"

#include "board/board_manager.h"
#include "board/board_random.h"
#include "board/slot.h"
#include "board/slot_for_chip.h"
#include "pieces/block_interface.h"
#include "pieces/chip.h"
#include "platform/runtime/game_object.h"
#include "play/game_main.h"

namespace plumvale {

void SlotGravity::Awake() {
  slot = GetGameObject()->GetComponent<Slot>();
  slotForChip = GetGameObject()->GetComponent<SlotForChip>();
}

void SlotGravity::Start() { Shading(); }

void SlotGravity::Update() { GravityReaction(); }

bool SlotGravity::GravityReaction() {
  GameMain* gm = GameMain::main;
  if (gm == nullptr || !gm->CanIGravity() || slotForChip == nullptr || slot == nullptr)
    return false;
  Chip* c = slotForChip->chip.Get();
  chip = c;
  if (c == nullptr || !c->canMove) return false;
  const platform::Vec3 d = c->GetTransform().Position() - GetTransform().Position();
  // The limit is a squared distance, so the chip must lie within 0.00001 units of the cell before
  // it is passed on.
  if (d.x * d.x + d.y * d.y + d.z * d.z >= 1e-10f) return false;

  Slot* n = slot->GetNearSlotDropDown();
  if (n != nullptr && n->gravity && n->GetChip() == nullptr && !n->isPausingGravity) {
    n->SetChip(c);
    return true;
  }
  // Tested after the straight move, so a drop lock stops only the diagonal slides.
  if (slot->DropLock()) return false;
  Slot* downLeft = slot->GetNearSlotDropDownLeft();
  Slot* downRight = slot->GetNearSlotDropDownRight();
  if (BoardRandom::Value() > 0.5f) {
    TrySlide(downLeft);
    TrySlide(downRight);
  } else {
    TrySlide(downRight);
    TrySlide(downLeft);
  }
  return false;
}

bool SlotGravity::TrySlide(Slot* target) {
  Chip* c = chip.Get();
  if (target == nullptr || c == nullptr) return false;
  if (!target->gravity || target->isPausingGravity || target->GetChip() != nullptr) return false;
  // Without these checks a sliding chip could take a cell that its own upstream is about to fill.
  if (!target->GetShadow() || target->GetChipShadow()) return false;
  target->SetChip(c);
  return true;
}

void SlotGravity::Shading() {
  BoardManager* board = BoardManager::main;
  bool answer = false;
  if (board != nullptr) {
    for (int x = 0; x < 9 && !answer; ++x) {
      for (int y = 0; y < 9; ++y) {
        Slot* s = board->RegistrySlot(x, y);
        if (s == nullptr) {
          answer = true;
          break;
        }
        // Ends this column's scan without setting the answer, so the cells above such a target do
        // not count.
        if (s->GetBlock() == nullptr && s->teleportTarget) break;
        if (s->gravity && s->GetNearSlotDropUp() != nullptr && !s->isPausingGravity) continue;
        answer = true;
        break;
      }
    }
  }
  shadow = answer;
}

void SlotGravity::Reshading() {
  BoardManager* board = BoardManager::main;
  if (board == nullptr || !board->slotGroup) return;
  for (SlotGravity* g : board->slotGroup->GetComponentsInChildren<SlotGravity>(true)) g->Shading();
}

}  // namespace plumvale
