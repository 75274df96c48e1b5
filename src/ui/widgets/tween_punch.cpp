/*
 * Swings a position or a scale in a damped sine and brings it back to where it began. Both tweens
 * hand their ends to PunchCurve::Sample, which works axis by axis and writes the gap and swing
 * back into the tween, so the last swing is at hand for the next call.
 */
#include "ui/widgets/tween_punch.h"

#include <cmath>
#include <numbers>

namespace plumvale {

namespace {
float Axis(float from, float to, float f, float period, float last) {
  // A target of 0 means the axis is not punched, even when `from` is not 0; after Begin its last
  // swing is 0, so it rests at `from`.
  if (to == 0.0f) return last;
  // The damped sine is not quite 0 at factor 1, so both ends are set exactly and the tween lands
  // on `from`.
  if (f == 0.0f || f == 1.0f) return 0.0f;
  // With period 0.3, factor 0.075 is a quarter cycle: the sine is 1 and the decay about 0.59, so a
  // gap of 10 swings by about 5.9.
  const float swing =
      std::pow(2.0f, -10.0f * f) * std::sin(f * 2.0f * std::numbers::pi_v<float> / period);
  // A negative target always swings in the negative sense first, whatever the gap's sign.
  return to > 0.0f ? swing * (to - from) : -(swing * std::fabs(to - from));
}
}  // namespace

platform::Vec3 PunchCurve::Sample(platform::Vec3 from, platform::Vec3 to, float factor,
                                  float period, platform::Vec3& gap, platform::Vec3& amplitude) {
  gap = to - from;
  amplitude = {Axis(from.x, to.x, factor, period, amplitude.x),
               Axis(from.y, to.y, factor, period, amplitude.y),
               Axis(from.z, to.z, factor, period, amplitude.z)};
  return from + amplitude;
}

platform::Vec3 TweenPunchPosition::value() const {
  return worldSpace ? GetTransform().Position() : GetTransform().LocalPosition();
}

void TweenPunchPosition::SetValue(platform::Vec3 v) {
  if (worldSpace)
    GetTransform().SetPosition(v);
  else
    GetTransform().SetLocalPosition(v);
}

void TweenPunchPosition::OnUpdate(float factor, bool) {
  SetValue(PunchCurve::Sample(from, to, factor, m_fPeriod, vecGap, vecAmplitude));
}

TweenPunchPosition* TweenPunchPosition::Begin(platform::GameObject* go, float duration,
                                              platform::Vec3 pos) {
  auto* tween = UITweener::Begin<TweenPunchPosition>(go, duration);
  // Read in the space worldSpace names at this moment; changing the flag afterwards would leave
  // `from` in the other space.
  tween->from = tween->value();
  tween->to = pos;
  tween->vecGap = tween->to - tween->from;
  // Cleared because an axis with target 0 keeps its last swing, and one left from an earlier punch
  // would shift it.
  tween->vecAmplitude = {0, 0, 0};
  tween->FinishIfInstant();
  return tween;
}

void TweenPunchScale::OnUpdate(float factor, bool) {
  SetValue(PunchCurve::Sample(from, to, factor, m_fPeriod, vecGap, vecAmplitude));
}

TweenPunchScale* TweenPunchScale::Begin(platform::GameObject* go, float duration,
                                        platform::Vec3 scale) {
  auto* tween = UITweener::Begin<TweenPunchScale>(go, duration);
  tween->from = tween->value();
  tween->to = scale;
  tween->vecGap = tween->to - tween->from;
  tween->vecAmplitude = {0, 0, 0};
  tween->FinishIfInstant();
  return tween;
}

}  // namespace plumvale
