#pragma once

#include "platform/routine/routine.h"
#include "platform/runtime/object.h"

namespace platform {
class GameObject;
}

namespace plumvale {

class Chip;

// The sweep of the line bombs: outward along the bomb's row or column, one cell each way every
// 0.04 s, always length - 1 steps; then the bomb's own cell once more without its chip.
class LineBombSweep {
 public:
  LineBombSweep() = delete;
  static constexpr float CRUSH_EFFECT_TIME = 1.2f;

  // The destroy routine of a line bomb; run it owned by the bomb.
  static platform::Routine Run(Chip& bomb, bool horizontal);
  // The make-effect routine of a line bomb.
  static platform::Routine Make(Chip& bomb, platform::Ref<platform::GameObject> effect);
};

}  // namespace plumvale
