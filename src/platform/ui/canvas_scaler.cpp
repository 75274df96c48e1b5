/*
 * Turns a screen size into the scale factor a canvas applies to its units.
 */
#include "platform/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

namespace platform {

float CanvasScaler::ComputeScale(float w, float h) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
  float rw = referenceResolution.x > 0 ? referenceResolution.x : 1;
  float rh = referenceResolution.y > 0 ? referenceResolution.y : 1;
  if (w <= 0 || h <= 0) return 1;
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand:
      return std::min(w / rw, h / rh);
    case ScreenMatchMode::Shrink:
      return std::max(w / rw, h / rh);
    case ScreenMatchMode::MatchWidthOrHeight:
      break;
  }
  // Mixing logarithms lets opposite ratios cancel: ratios 2 and 0.5 at match 0.5 give 1 and -1,
  // whose middle 0 means scale 1, where a plain average would give 1.25.
  float lw = std::log2(w / rw), lh = std::log2(h / rh);
  float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  return std::pow(2.0f, lw + (lh - lw) * m);
}

}  // namespace platform
