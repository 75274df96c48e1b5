#pragma once

#include <array>
#include <vector>

#include "pieces/chip.h"

namespace plumvale {

class Slot;

// What the rainbow effects aim at: the chips under the board's cell group that can still be
// crushed, and the colour most of them have.
struct RainbowTargets {
  // A chip that is not being destroyed, has a holder, and whose cell (if any) can be crushed.
  static bool IsEligible(const Chip& chip);
  // Every chip under the board's cell group, in the order of the search.
  static std::vector<Chip*> BoardChips();
  // The colour 0 to 5 with the most chips; the lower id on a tie; -1 with none coloured.
  static int MostFrequentColor(const std::vector<Chip*>& chips);
};

}  // namespace plumvale
