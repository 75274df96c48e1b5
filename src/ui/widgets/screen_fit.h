#pragma once

#include "platform/runtime/component.h"

namespace plumvale {

// Scales the particle systems under it (itself included) to the screen's aspect: 1 on a 2:3
// screen, smaller on longer ones.
class UIEffectScaler : public platform::Component {
 public:
  static float ScaleFor(int screenWidth, int screenHeight);

 protected:
  void OnEnable() override;
};

// Beside a canvas scaler: on screens twice as tall as wide or more, the canvas matches by
// matchWidthOrHeight instead of its own value.
class SupportNotchScreenCanvasScaler : public platform::Component {
 public:
  float matchWidthOrHeight = 0.0f;
  float orgMathWidthOrHeight = 0.0f;

 protected:
  void Start() override;
};

// The game camera's view size by device orientation: 5.7 upright, 3.4 lying on its side.
class RotationCheckGameCamera : public platform::Component {
 public:
  static constexpr float PORTRAIT_SIZE = 5.7f;
  static constexpr float LANDSCAPE_SIZE = 3.4f;

 protected:
  void Update() override;
};

}  // namespace plumvale
