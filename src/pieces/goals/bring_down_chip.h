#pragma once

#include "pieces/chip.h"
#include "platform/routine/routine.h"

namespace plumvale {

// The bring-down item: falls like a chip, takes no hit and no match, and is collected when it
// comes to rest on an exit cell.
class BringDownChip : public Chip {
 public:
  enum class BringDownSpriteType { Hat = 0, Bag = 1, Shoes = 2 };
  static constexpr float SWALLOW_TIME = 0.5f;

  BringDownSpriteType spriteType = BringDownSpriteType::Bag;

 protected:
  void Awake() override;
  void Update() override;

 private:
  platform::Routine CollectRoutine();
};

}  // namespace plumvale
