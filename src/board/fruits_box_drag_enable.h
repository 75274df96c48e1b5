#pragma once

#include "platform/runtime/component.h"

namespace plumvale {

class Slot;

// Marks what the fruit-box drag may pick up: a fruit box or a chip, and the cell it is on.
class FruitsBoxDragEnable : public platform::Component {
 public:
  enum class PutType { None = 0, FruitsBox = 1, Chip = 2 };

  platform::Ref<Slot> parentSlot;
  PutType putType = PutType::None;

  void SetParentSlot();

 protected:
  void Awake() override;
};

}  // namespace plumvale
