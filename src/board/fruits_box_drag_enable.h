#pragma once

#include <functional>

#include "platform/runtime/component.h"

namespace platform {
class GameObject;
}

namespace plumvale {

class Slot;

// Marks what the fruit-box drag may pick up: a fruit box or a chip, and the cell it is on.
class FruitsBoxDragEnable : public platform::Component {
 public:
  enum class PutType { None = 0, FruitsBox = 1, Chip = 2 };

  platform::Ref<Slot> parentSlot;
  PutType putType = PutType::None;

  // The fruit-box kind installs these: whether an object is a fruit box, and its cell.
  static inline std::function<bool(const platform::GameObject&)> isFruitsBox;
  static inline std::function<Slot*(const platform::GameObject&)> fruitsBoxSlot;

  void SetParentSlot();

 protected:
  void Awake() override;
};

}  // namespace plumvale
