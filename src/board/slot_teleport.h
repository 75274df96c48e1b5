#pragma once

#include <cstdint>

#include "platform/runtime/component.h"

namespace plumvale {

class Slot;

// Hands a resting chip of its cell to a distant target cell, at most once every 0.15 s.
class SlotTeleport : public platform::Component {
 public:
  static constexpr float delay = 0.15f;

  float lastTime = -10.0f;
  Slot* slot = nullptr;
  platform::Ref<Slot> target;
  int targetID = 0;

  struct Cell {
    int32_t x;
    int32_t y;
  };
  static Cell ConvertIDtoPosition(int teleportID);

 protected:
  void Start() override;
  // Hands the chip over through the level controller's teleport animation; a board without
  // one (no game play running) teleports nothing.
  void Update() override;
};

}  // namespace plumvale
