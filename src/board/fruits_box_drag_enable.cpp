/*
 * Records whether its object carries a Chip and, on request, finds the slot that chip is on.
 */
#include "board/fruits_box_drag_enable.h"

#include "board/slot.h"
#include "board/slot_for_chip.h"
#include "pieces/chip.h"
#include "platform/runtime/game_object.h"

namespace plumvale {

void FruitsBoxDragEnable::Awake() {
  if (GetGameObject()->GetComponent<Chip>() != nullptr) putType = PutType::Chip;
}

void FruitsBoxDragEnable::SetParentSlot() {
  if (putType == PutType::Chip) {
    Chip* chip = GetGameObject()->GetComponent<Chip>();
    // The slot is reached through the chip's holder; without one, parentSlot is cleared.
    SlotForChip* holder = chip != nullptr ? chip->parentSlot.Get() : nullptr;
    parentSlot = holder != nullptr ? holder->slot : nullptr;
  }
}

}  // namespace plumvale
