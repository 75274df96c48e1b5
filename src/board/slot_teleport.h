#pragma once

#include <cstdint>

#include "platform/routine/routine.h"
#include "platform/runtime/component.h"

namespace plumvale {

class Chip;
class Slot;

// Hands a resting chip of its cell to a distant target cell, at most once every 0.15 s.
class SlotTeleport : public platform::Component {
 public:
  static constexpr float delay = 0.15f;
  static constexpr float SHRINK_TIME = 0.12f;

  float lastTime = -10.0f;
  Slot* slot = nullptr;
  platform::Ref<Slot> target;
  int targetID = 0;

  struct Cell {
    int32_t x;
    int32_t y;
  };
  static Cell ConvertIDtoPosition(int teleportID);

  // The teleport animation: the chip shrinks, moves to the target when it is still free, and
  // grows back; a target filled meanwhile keeps the chip where it was.
  static void TeleportChip(Chip* chip, Slot* target);

 protected:
  void Start() override;
  void Update() override;

 private:
  static platform::Routine TeleportRoutine(Chip* chip, platform::Ref<Slot> target);
};

}  // namespace plumvale
