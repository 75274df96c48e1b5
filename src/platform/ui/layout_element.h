#pragma once

#include "platform/runtime/component.h"
#include "platform/runtime/vec.h"
#include "platform/tween/tween_targets.h"

namespace platform {

// Size wishes of one child of a layout group (negative: no wish). A group that controls its
// children's size gives each at least its minimum and, when not stretching them, its preferred
// size.
class LayoutElement : public Component, public MinSizeTarget {
 public:
  bool ignoreLayout = false;
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;

  Vec2 GetMinSize() const override { return {minWidth, minHeight}; }
  void SetMinSize(Vec2 size) override {
    minWidth = size.x;
    minHeight = size.y;
  }
};

}  // namespace platform
