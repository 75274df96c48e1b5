#pragma once

#include "pieces/block_interface.h"

namespace plumvale {

// A box that keeps chips out of its cell and takes no hits; only the fruit-box drag removes it.
class FruitsBox : public BlockInterface {
 public:
  bool EnableBoosterHammer() const override { return false; }
  bool EnableBoosterCandyCrane() const override { return false; }
  bool EnableBoosterCandyPack() const override { return false; }
  bool CanBeCrushedByNearSlot() const override { return false; }
  void Initialize() override;
  void BlockCrush(int, int) override {}
  void RemoveBlock();
};

}  // namespace plumvale
