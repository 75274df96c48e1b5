#pragma once

#include <cstdint>

#include "pieces/block_interface.h"

namespace plumvale {

class ChipAnimator;

// The cracker: stands alone on its cell and loses one level per board event it is hit in.
class Crunky : public BlockInterface {
 public:
  static constexpr float REMOVE_DELAY = 1.0f;

  ChipAnimator* changeAnimator = nullptr;
  int32_t eventCountBorn = 0;
  int32_t level = 1;

  bool EnableBoosterHammer() const override { return true; }
  bool EnableBoosterCandyCrane() const override { return false; }
  bool EnableBoosterCandyPack() const override { return true; }
  bool CanBeCrushedByNearSlot() const override { return true; }
  void Initialize() override;
  void BlockCrush(int fromCrushId, int subId) override;

 private:
  void ShowLevel();
};

}  // namespace plumvale
