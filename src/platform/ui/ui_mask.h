#pragma once

#include "platform/runtime/component.h"

namespace platform {

// Children of this object show only inside its rectangle.
class RectMask2D : public Component {};

// Children show only where the Image on this object is opaque (alpha 50% and more); with
// showMaskGraphic false the image itself is not drawn.
class Mask : public Component {
 public:
  bool showMaskGraphic = true;
};

}  // namespace platform
