// What a fade or a min-size tween drives. Sprites, text labels and alpha groups implement
// AlphaTarget; layout elements implement MinSizeTarget. Both must also be platform Objects
// (components), so a tween stops when its target is destroyed.
#pragma once

#include "platform/runtime/vec.h"

namespace platform {

class AlphaTarget {
 public:
  virtual ~AlphaTarget() = default;
  virtual float GetAlpha() const = 0;
  virtual void SetAlpha(float alpha) = 0;
};

class MinSizeTarget {
 public:
  virtual ~MinSizeTarget() = default;
  virtual Vec2 GetMinSize() const = 0;
  virtual void SetMinSize(Vec2 size) = 0;
};

}  // namespace platform
