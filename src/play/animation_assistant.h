#pragma once

#include <vector>

#include "core/util/side.h"
#include "platform/routine/routine.h"
#include "platform/runtime/component.h"
#include "platform/runtime/object.h"

namespace plumvale {

class Chip;
class Slot;

// The swap animation of the game scene: the animated swap that starts and ends a turn, the
// instant swap of the shuffles, the teleport of a chip and the shake of a chip that cannot move.
class AnimationAssistant : public platform::Component {
 public:
  static AnimationAssistant* main;

  static constexpr float swapDuration = 0.2f;

  // Keep every swap, even one that makes no match.
  bool forceSwap = false;

  bool Swaping() const { return swaping_; }

  // Swaps that passed the refusals, and the side of the last one (logs and tests read them).
  int swapStarts = 0;
  Side lastSwapSide = Side::Null;

  // Whether the cells of a and b let their chips be swapped at all: no blocker on either, no
  // control lock, no mouse chip. The board's links and the turn state are checked apart.
  static bool CellsTakeSwap(const Chip* a, const Chip* b);
  // Starts the animated swap of a with its neighbour b toward swapDirection; only while playing.
  void SwapTwoItem(Chip* a, Chip* b, Side swapDirection);
  // Exchanges two chips between their holders at once; the caller moves them.
  void SwapTwoItemNow(Chip* a, Chip* b);
  void TeleportChip(Chip* chip, Slot* target);
  // Shakes a chip that cannot move; a shake already running on the chip plays on.
  void ShakeChip(Chip* chip);
  // Whether a shake is running on the chip.
  bool IsShaking(const Chip* chip) const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  platform::Routine SwapTwoItemRoutine(platform::Ref<Chip> a, platform::Ref<Chip> b,
                                       Side swapDirection);
  platform::Routine TeleportRoutine(platform::Ref<Chip> chip, platform::Ref<Slot> target);
  platform::Routine ShakeRoutine(platform::Ref<Chip> chip);

  struct Shake {
    platform::Ref<Chip> chip;
    platform::RoutineHandle routine;
  };
  std::vector<Shake> shakes_;
  bool swaping_ = false;
};

}  // namespace plumvale
