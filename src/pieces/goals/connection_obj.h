#pragma once

#include "pieces/block_interface.h"

namespace plumvale {

// The road connection piece: holds its cell until the road milk reaches it, then flies itself
// to the road goal and leaves the cell to the chips in the same frame. The level text marks
// its cell with the token "GWC".
class ConnectionObj : public BlockInterface {
 public:
  static constexpr const char* TEMPLATE_NAME = "Obstacle_GlimmerwayConnect";

  bool EnableBoosterHammer() const override { return false; }
  bool EnableBoosterCandyCrane() const override { return false; }
  bool EnableBoosterCandyPack() const override { return false; }
  bool CanBeCrushedByNearSlot() const override { return false; }
  void BlockCrush(int, int) override {}
  void Initialize() override;
  void Rescue();
};

}  // namespace plumvale
