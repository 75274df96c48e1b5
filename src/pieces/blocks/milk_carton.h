#pragma once

#include "pieces/block_interface.h"

namespace plumvale {

// The cracker goal's carton: every hit raises the milk by a row; when the milk reaches the exit
// row all cartons and cow bells go and the generators start dropping crackers.
class MilkCarton : public BlockInterface {
 public:
  bool EnableBoosterHammer() const override { return true; }
  bool EnableBoosterCandyCrane() const override { return false; }
  bool EnableBoosterCandyPack() const override { return true; }
  bool CanBeCrushedByNearSlot() const override { return false; }
  void Initialize() override;
  void BlockCrush(int fromCrushId, int subId) override;
  void DestroyMilkCarton();
};

}  // namespace plumvale
