#include "platform/tween/ui_tweener.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/engine.h"

namespace platform {

namespace {
double Now(bool unscaled) {
  const auto& t = Engine::Current().GetTime();
  return unscaled ? t.unscaledTime : t.time;
}
float Delta(bool unscaled) {
  const auto& t = Engine::Current().GetTime();
  return unscaled ? t.unscaledDeltaTime : t.deltaTime;
}
}  // namespace

void UITweener::OnEnable() { started_ = false; }

void UITweener::ResetToBeginning() {
  started_ = false;
  fraction_ = forward_ ? 0.f : 1.f;
  Sample(fraction_, false);
}

void UITweener::Play(bool forward) {
  forward_ = forward;
  SetEnabled(true);
}

void UITweener::Sample(float fraction, bool isFinished) {
  float f = std::clamp(fraction, 0.f, 1.f);
  if (style == Style::PingPong) f = 1.f - std::fabs(1.f - 2.f * f);  // there and back in one run
  OnUpdate(curve ? curve(f) : f, isFinished);
}

void UITweener::FinishIfInstant() {
  if (duration > 0.f) return;
  fraction_ = 1.f;
  Sample(1.f, true);
  SetEnabled(false);
}

void UITweener::Update() {
  if (!started_) {
    started_ = true;
    startTime_ = Now(ignoreTimeScale) + delay;
  }
  // Play time starts when the delay has run out: the first update samples the start (plus
  // any part of the frame past the delay), each later one advances by its frame time.
  const double now = Now(ignoreTimeScale);
  if (now + 1e-6 < startTime_) return;
  float step = Delta(ignoreTimeScale);
  if (now - step < startTime_) step = static_cast<float>(now - startTime_);
  const float amount = duration > 0.f ? step / duration : 1.f;
  fraction_ += forward_ ? amount : -amount;

  if (style == Style::Loop) {
    if (fraction_ > 1.f || fraction_ < 0.f) fraction_ -= std::floor(fraction_);
    Sample(fraction_, false);
    return;
  }
  if (style == Style::PingPong) {
    // Keeps bouncing: one run is there and back.
    if (fraction_ > 1.f || fraction_ < 0.f) fraction_ -= std::floor(fraction_);
    Sample(fraction_, false);
    return;
  }
  const bool done = forward_ ? fraction_ >= 1.f - 1e-6f : fraction_ <= 1e-6f;
  if (!done) {
    Sample(fraction_, false);
    return;
  }
  fraction_ = forward_ ? 1.f : 0.f;
  Sample(fraction_, true);
  SetEnabled(false);
  onFinished.Invoke();
}

}  // namespace platform
