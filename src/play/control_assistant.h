#pragma once

#include <cstdint>

#include "core/util/side.h"
#include "platform/runtime/component.h"
#include "platform/runtime/object.h"
#include "platform/runtime/vec.h"

namespace platform {
class Camera;
class GameObject;
}  // namespace platform

namespace plumvale {

class Chip;
class Slot;

// Board input of the game scene: a drag of at least 30 screen pixels from a pressed chip, or a
// tap on a chip followed within 1 s by a tap on a straight neighbour, becomes a swap; a shorter
// press is a click on the chip.
class ControlAssistant : public platform::Component {
 public:
  static ControlAssistant* main;

  static constexpr float waitingLimitTime = 1.0f;

  // What the pointer did this frame, in screen pixels with y growing upward.
  struct PointerFrame {
    bool began = false;  // pressed this frame (touch began, left button went down)
    bool held = false;   // pressed now (including the frame it began)
    platform::Vec2 point{};
  };

  // What lies under a screen point.
  struct Hit {
    bool any = false;      // something hit-testable is there
    Chip* chip = nullptr;  // the chip there (a hit slot's chip), or none
    Slot* slot = nullptr;  // the slot there (a hit chip's slot), or none
  };

  platform::Camera* controlCamera = nullptr;
  bool firstTap = false;
  bool isMobilePlatform = false;
  platform::Ref<Chip> pressedChip;
  platform::Vec2 pressPoint{};
  float waitingTimeAfterFirstTap = 0.0f;
  platform::Ref<Slot> predeterminedSlot;

  // The slot under the current pointer (a hit chip's slot, or the hit slot), or none.
  Slot* GetSlotFromTouch();
  // Hands out the preset candy-pack target and forgets it; false when there was none.
  bool TryConsumeScriptedSlot(Slot*& slot);
  void ScriptedSlot(Slot* slot);
  void ReleasePressedChip();

  // One frame of input: the handler, then the tap timer. Update calls it with the platform's
  // pointer; tests may call it with scripted frames.
  void Step(const PointerFrame& frame, float deltaTime);

  // What lies under a screen point (through controlCamera).
  Hit TestPoint(platform::Vec2 screen) const;

  // The swap decision for the vector from the press point.
  void CheckSwap(float moveX, float moveY);

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void HandlePointer(const PointerFrame& frame);
  void CheckBlockedPointer(platform::Vec2 point);
  // Cells are hit-tested through a box the size of a cell on each slot.
  void EnsureSlotColliders();
  platform::Ref<platform::GameObject> collidersFor_;
  std::uint64_t collidersAt_ = 0;
  bool SwapAllowed() const;
  platform::Vec2 lastPoint_{};
};

}  // namespace plumvale
