#pragma once

#include <optional>

#include "board/game_main_solution.h"
#include "core/util/side.h"
#include "platform/runtime/component.h"

namespace plumvale {

class Chip;
class Slot;

// The chip holder of a cell: at most one chip, kept consistent with the chip's
// parentSlot and the sub-board's chip grid.
class SlotForChip : public platform::Component {
 public:
  platform::Ref<Chip> chip;
  Slot* slot = nullptr;

  Slot* operator[](Side side) const;
  Chip* GetChip() const { return chip.Get(); }
  // Binds the chip here and detaches it from the holder it came from.
  void SetChip(Chip* n);
  // The line of three or more that the chip of this cell is part of, and its shape.
  std::optional<GameMainSolution> MatchAnaliz(bool cpuAI) const;

 protected:
  void Awake() override;
};

}  // namespace plumvale
