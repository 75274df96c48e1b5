/*
 * Reads one cell by key without counting as a write access.
 */
#include "board/slot_registry.h"

#include "board/slot.h"

namespace plumvale {

Slot* SlotRegistry::Get(int key) const { return InGrid(key) ? cells_[Index(key)].Get() : nullptr; }

}  // namespace plumvale
