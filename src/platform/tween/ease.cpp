/*
 * Turns a progress value into an eased one with closed-form curves, and finds a curve by its text
 * name. EaseValue is stateless and picks the formula by enum value; the three bounce curves share
 * the OutBounce helper. A new curve needs an enum value, a case in the switch and a row in the
 * name table.
 */
#include "platform/tween/ease.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <numbers>
#include <string>

namespace platform {

namespace {
constexpr float PI = std::numbers::pi_v<float>;

// Four parabolas with the same steepness, each narrower than the last, which meet at height 1. For
// t = 0.5 the second one applies: 0.5 - 1.5 / 2.75 is about -0.045, and 7.5625 times its square
// plus 0.75 gives about 0.766.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1.f / d) return n * t * t;
  if (t < 2.f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}
}  // namespace

float EaseValue(Ease ease, float t) {
  constexpr float c1 = EASE_BACK_OVERSHOOT;
  // InOutBack halves the height of each half of the curve, so it takes a larger overshoot constant
  // to keep a visible swing: at t = 0.25 it reaches about -0.1.
  constexpr float c2 = c1 * 1.525f;
  constexpr float c3 = c1 + 1.f;
  // One wave of the sine lasts 0.3 of the run with c4 and 0.225 with c5, as the InOut formula
  // multiplies t by 20 instead of 10.
  constexpr float c4 = (2.f * PI) / 3.f;
  constexpr float c5 = (2.f * PI) / 4.5f;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.f - std::cos(t * PI / 2.f);
    case Ease::OutSine:
      return std::sin(t * PI / 2.f);
    case Ease::InOutSine:
      return -(std::cos(PI * t) - 1.f) / 2.f;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1.f - (1.f - t) * (1.f - t);
    case Ease::InOutQuad:
      // The InOut curves join two halves at 0.5: here t = 0.25 gives 0.125 and t = 0.75 gives
      // 0.875.
      return t < 0.5f ? 2.f * t * t : 1.f - std::pow(-2.f * t + 2.f, 2.f) / 2.f;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1.f - std::pow(1.f - t, 3.f);
    case Ease::InOutCubic:
      return t < 0.5f ? 4.f * t * t * t : 1.f - std::pow(-2.f * t + 2.f, 3.f) / 2.f;
    case Ease::InQuart:
      return t * t * t * t;
    case Ease::OutQuart:
      return 1.f - std::pow(1.f - t, 4.f);
    case Ease::InOutQuart:
      return t < 0.5f ? 8.f * t * t * t * t : 1.f - std::pow(-2.f * t + 2.f, 4.f) / 2.f;
    case Ease::InQuint:
      return t * t * t * t * t;
    case Ease::OutQuint:
      return 1.f - std::pow(1.f - t, 5.f);
    case Ease::InOutQuint:
      return t < 0.5f ? 16.f * t * t * t * t * t : 1.f - std::pow(-2.f * t + 2.f, 5.f) / 2.f;
    case Ease::InExpo:
      // The power alone would give 2^-10, about 0.001, at t = 0, so the end point is returned
      // exactly. The other Expo and Elastic cases pin their ends for the same reason.
      return t <= 0.f ? 0.f : std::pow(2.f, 10.f * t - 10.f);
    case Ease::OutExpo:
      return t >= 1.f ? 1.f : 1.f - std::pow(2.f, -10.f * t);
    case Ease::InOutExpo:
      if (t <= 0.f) return 0.f;
      if (t >= 1.f) return 1.f;
      return t < 0.5f ? std::pow(2.f, 20.f * t - 10.f) / 2.f
                      : (2.f - std::pow(2.f, -20.f * t + 10.f)) / 2.f;
    case Ease::InCirc:
      // The max keeps the square root from a negative argument, and so from NaN, when t lies
      // outside 0..1.
      return 1.f - std::sqrt(std::max(0.f, 1.f - t * t));
    case Ease::OutCirc:
      return std::sqrt(std::max(0.f, 1.f - (t - 1.f) * (t - 1.f)));
    case Ease::InOutCirc:
      return t < 0.5f ? (1.f - std::sqrt(std::max(0.f, 1.f - 4.f * t * t))) / 2.f
                      : (std::sqrt(std::max(0.f, 1.f - std::pow(-2.f * t + 2.f, 2.f))) + 1.f) / 2.f;
    case Ease::InBack:
      // Dips below 0 before it rises: t = 0.5 gives about -0.088, and OutBack mirrors that with
      // about 1.088.
      return c3 * t * t * t - c1 * t * t;
    case Ease::OutBack:
      return 1.f + c3 * std::pow(t - 1.f, 3.f) + c1 * std::pow(t - 1.f, 2.f);
    case Ease::InOutBack:
      return t < 0.5f
                 ? (std::pow(2.f * t, 2.f) * ((c2 + 1.f) * 2.f * t - c2)) / 2.f
                 : (std::pow(2.f * t - 2.f, 2.f) * ((c2 + 1.f) * (t * 2.f - 2.f) + c2) + 2.f) / 2.f;
    case Ease::InElastic:
      if (t <= 0.f) return 0.f;
      if (t >= 1.f) return 1.f;
      return -std::pow(2.f, 10.f * t - 10.f) * std::sin((t * 10.f - 10.75f) * c4);
    case Ease::OutElastic:
      if (t <= 0.f) return 0.f;
      if (t >= 1.f) return 1.f;
      // The swing passes the end value early on: at t = 0.15 the sine is 1 and the result is about
      // 1.35.
      return std::pow(2.f, -10.f * t) * std::sin((t * 10.f - 0.75f) * c4) + 1.f;
    case Ease::InOutElastic:
      if (t <= 0.f) return 0.f;
      if (t >= 1.f) return 1.f;
      return t < 0.5f
                 ? -(std::pow(2.f, 20.f * t - 10.f) * std::sin((20.f * t - 11.125f) * c5)) / 2.f
                 : (std::pow(2.f, -20.f * t + 10.f) * std::sin((20.f * t - 11.125f) * c5)) / 2.f +
                       1.f;
    case Ease::InBounce:
      // The In form is the Out form turned round in both time and height.
      return 1.f - OutBounce(1.f - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1.f - OutBounce(1.f - 2.f * t)) / 2.f
                      : (1.f + OutBounce(2.f * t - 1.f)) / 2.f;
  }
  // Reached by a value outside the enum, which then behaves as Linear.
  return t;
}

// Drops everything but letters and lowers their case before the lookup, so "Out_Quad" and "out
// quad" both become "outquad". Other letters are kept: "EaseOutQuad" matches no row and gives
// Linear.
Ease EaseFromName(std::string_view name) {
  // Names here must be lower case letters only, or no key can equal them.
  static constexpr std::array<std::pair<std::string_view, Ease>, 31> NAMES{{
      {"linear", Ease::Linear},           {"insine", Ease::InSine},
      {"outsine", Ease::OutSine},         {"inoutsine", Ease::InOutSine},
      {"inquad", Ease::InQuad},           {"outquad", Ease::OutQuad},
      {"inoutquad", Ease::InOutQuad},     {"incubic", Ease::InCubic},
      {"outcubic", Ease::OutCubic},       {"inoutcubic", Ease::InOutCubic},
      {"inquart", Ease::InQuart},         {"outquart", Ease::OutQuart},
      {"inoutquart", Ease::InOutQuart},   {"inquint", Ease::InQuint},
      {"outquint", Ease::OutQuint},       {"inoutquint", Ease::InOutQuint},
      {"inexpo", Ease::InExpo},           {"outexpo", Ease::OutExpo},
      {"inoutexpo", Ease::InOutExpo},     {"incirc", Ease::InCirc},
      {"outcirc", Ease::OutCirc},         {"inoutcirc", Ease::InOutCirc},
      {"inback", Ease::InBack},           {"outback", Ease::OutBack},
      {"inoutback", Ease::InOutBack},     {"inelastic", Ease::InElastic},
      {"outelastic", Ease::OutElastic},   {"inoutelastic", Ease::InOutElastic},
      {"inbounce", Ease::InBounce},       {"outbounce", Ease::OutBounce},
      {"inoutbounce", Ease::InOutBounce},
  }};
  std::string key;
  // The cast matters because isalpha and tolower are undefined for negative char values.
  for (char c : name)
    if (std::isalpha(static_cast<unsigned char>(c)))
      key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const auto& [n, e] : NAMES)
    if (n == key) return e;
  return Ease::Linear;
}

}  // namespace platform
