/*
 * Supplies the chips and the colour that rainbow effects aim at. Callers take the list from
 * BoardChips, filter it with IsEligible and may pass the rest to MostFrequentColor.
 */
#include "effects/rainbow_targets.h"

#include "board/board_manager.h"
#include "board/slot.h"
#include "board/slot_for_chip.h"
#include "platform/runtime/game_object.h"

namespace plumvale {

bool RainbowTargets::IsEligible(const Chip& chip) {
  if (chip.destroing) return false;
  SlotForChip* holder = chip.parentSlot.Get();
  if (holder == nullptr) return false;
  return holder->slot == nullptr || holder->slot->canBeCrush;
}

std::vector<Chip*> RainbowTargets::BoardChips() {
  BoardManager* board = BoardManager::main;
  if (board == nullptr || !board->slotGroup) return {};
  return board->slotGroup->GetComponentsInChildren<Chip>(false);
}

int RainbowTargets::MostFrequentColor(const std::vector<Chip*>& chips) {
  std::array<int, 6> count{};
  for (const Chip* c : chips) {
    // Other ids would index outside the array, so they are not counted.
    if (c->id >= 0 && c->id < 6) ++count[static_cast<size_t>(c->id)];
  }
  int best = -1;
  int bestCount = 0;
  for (int colour = 0; colour < 6; ++colour) {
    // Strictly greater keeps the earlier colour: counts of 3, 5 and 5 give colour 1.
    if (count[static_cast<size_t>(colour)] > bestCount) {
      best = colour;
      bestCount = count[static_cast<size_t>(colour)];
    }
  }
  return best;
}

}  // namespace plumvale
