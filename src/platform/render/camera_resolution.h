#pragma once
// A camera's resolution setting: the screen size its art was laid out for and how many screen
// pixels one world metre takes at that size. Scenes that present the same art on another screen
// (the level editor's wide window) adjust it.

#include "platform/runtime/component.h"

namespace platform {

class CameraResolution : public Component {
 public:
  int targetWidth = 0;
  int targetHeight = 0;
  float pixelsPerMeter = 1.0f;

  bool HasTarget(int width, int height) const {
    return targetWidth == width && targetHeight == height;
  }
};

}  // namespace platform
