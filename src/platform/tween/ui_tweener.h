// Base of the UI tween components. While enabled it plays: after `delay` it runs `duration`
// seconds, turns the elapsed fraction into a 0..1 factor shaped by `curve`, and hands that to
// OnUpdate each frame. Resetting rewinds it; enabling again plays it from its delay.
//
//   struct TweenAlphaGroup : platform::UITweener {
//     float from = 1, to = 1;
//     void OnUpdate(float f, bool) override { group->SetAlpha(from + f * (to - from)); }
//     static TweenAlphaGroup* Begin(GameObject* go, float d, float alpha) {
//       auto* t = UITweener::Begin<TweenAlphaGroup>(go, d);
//       t->from = ...current...; t->to = alpha;
//       t->FinishIfInstant();            // a duration of 0 or less lands on the end at once
//       return t;
//     }
//   };
#pragma once

#include <functional>

#include "platform/di/event.h"
#include "platform/runtime/component.h"
#include "platform/runtime/game_object.h"
#include "platform/tween/ease.h"

namespace platform {

class UITweener : public Component {
 public:
  enum class Style { Once, Loop, PingPong };

  float delay = 0.f;
  float duration = 1.f;
  // Factor curve over 0..1; empty means linear.
  std::function<float(float)> curve;
  Style style = Style::Once;
  // UI runs on real time by default, so it keeps moving while the game is paused.
  bool ignoreTimeScale = true;
  int tweenGroup = 0;
  // Raised when a Once tween reaches its end (after the last OnUpdate).
  Event<> onFinished;

  // The raw fraction played, 0..1 (before the curve).
  float Fraction() const { return fraction_; }
  bool IsForward() const { return forward_; }

  // Values of the derived tween at the factor; isFinished on the last call of a Once tween.
  virtual void OnUpdate(float factor, bool isFinished) = 0;
  virtual void SetStartToCurrentValue() {}
  virtual void SetEndToCurrentValue() {}

  // Rewinds to the beginning of the current direction and applies it; the delay counts again.
  void ResetToBeginning();
  // Plays forward (or back) from where it stands; enables the component.
  void Play(bool forward = true);
  void PlayForward() { Play(true); }
  void PlayReverse() { Play(false); }
  // Applies the curve to a fraction and calls OnUpdate.
  void Sample(float fraction, bool isFinished);
  // For derived Begin functions: a duration of 0 or less lands on the end now and disables.
  void FinishIfInstant();

  // Takes the T on the object (adding one if missing), sets the duration, rewinds it and
  // enables it so it plays.
  template <class T>
  static T* Begin(GameObject* go, float duration) {
    T* t = go->GetComponent<T>();
    if (!t) t = go->AddComponent<T>();
    t->duration = duration;
    t->fraction_ = 0.f;
    t->forward_ = true;
    t->started_ = false;
    t->SetEnabled(true);
    return t;
  }

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  float fraction_ = 0.f;
  double startTime_ = 0.0;
  bool forward_ = true;
  bool started_ = false;
};

}  // namespace platform
