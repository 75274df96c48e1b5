#pragma once

#include "platform/runtime/component.h"

namespace plumvale {

class Chip;
class Slot;
class SlotForChip;

// Per-cell gravity: hands a resting chip on along the drop direction, or lets it slide
// diagonally into a cell that nothing feeds from above.
class SlotGravity : public platform::Component {
 public:
  platform::Ref<Chip> chip;
  bool shadow = false;
  Slot* slot = nullptr;
  SlotForChip* slotForChip = nullptr;

  // One step; true when the chip moved straight on.
  bool GravityReaction();
  void Shading();
  static void Reshading();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  bool TrySlide(Slot* target);
};

}  // namespace plumvale
