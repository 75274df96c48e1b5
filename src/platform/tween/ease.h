// The standard (Penner) ease curves. Every curve maps 0 to 0 and 1 to 1; Back and Elastic
// overshoot in between.
//
//   float y = platform::EaseValue(platform::Ease::OutQuad, t);
#pragma once

#include <string_view>

namespace platform {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

inline constexpr float EASE_BACK_OVERSHOOT = 1.70158f;

// t is not clamped: values outside 0..1 extrapolate the curve's formula.
float EaseValue(Ease ease, float t);
// By name ("OutQuad", "linear" ...), for templates that store eases as text. Unknown: Linear.
Ease EaseFromName(std::string_view name);

}  // namespace platform
