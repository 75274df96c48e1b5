#pragma once

#include "platform/routine/routine.h"
#include "platform/runtime/object.h"
#include "platform/runtime/vec.h"

namespace platform {
class GameObject;
}

namespace plumvale {

// A drop thrown from a blocker onto a cell: one second along a quadratic curve that rises 300
// units above the higher of its two ends, then back to the effect pool half a second later.
class DropFlight {
 public:
  static constexpr float FLIGHT_TIME = 1.0f;
  static constexpr float RETURN_DELAY = 0.5f;

  // The point of the curve from start to target at t (0 to 1).
  static platform::Vec3 PointAt(platform::Vec3 start, platform::Vec3 target, float t);
  // Flies drop to target. The drop's return to the pool is booked at the start, so a drop whose
  // thrower leaves the board meanwhile still goes back.
  static platform::Routine Fly(platform::Ref<platform::GameObject> drop, platform::Vec3 start,
                               platform::Vec3 target);
};

}  // namespace plumvale
