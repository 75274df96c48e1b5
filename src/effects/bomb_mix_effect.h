#pragma once

#include "core/util/side.h"
#include "level/chip_type.h"

namespace plumvale {

class SlotForChip;

// Base of the combination effects: two special chips swapped onto each other. The table of
// pairs comes with the effects; until it is filled no pair combines, so a swap of two specials
// is an ordinary swap.
class BombMixEffect {
 public:
  static void Initialize() {}
  static bool ContainsPair(ChipType /*a*/, ChipType /*b*/) { return false; }
  static void Mix(ChipType /*a*/, ChipType /*b*/, SlotForChip* /*targetHolder*/,
                  SlotForChip* /*sourceHolder*/, int /*targetId*/, int /*subId*/,
                  Side /*swapDirection*/) {}
};

}  // namespace plumvale
