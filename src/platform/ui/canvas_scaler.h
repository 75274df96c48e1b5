#pragma once

#include "platform/runtime/component.h"
#include "platform/runtime/vec.h"

namespace platform {

// How big one interface unit is on screen. ScaleWithScreenSize keeps a layout made for the
// reference resolution: match 0 fits the width, 1 the height, values between mix them.
class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution{720, 1280};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0;
  float scaleFactor = 1;  // ConstantPixelSize
  float referencePixelsPerUnit = 100;

  // Screen pixels per interface unit for a screen of that size.
  float ComputeScale(float screenWidth, float screenHeight) const;
};

}  // namespace platform
