// A tween configured on a template: `build` makes the tween for this component's object.
// It plays when enabled (autoPlay), stops when disabled, and Restart() plays it again from
// its configured start.
//
//   auto* anim = go->AddComponent<platform::TweenAnimation>();
//   anim->build = [](platform::TweenAnimation& a) {
//     return platform::Tweens::PunchScale(a.GetTransform(), {0.2f, 0.2f, 0}, 0.4f);
//   };
#pragma once

#include <functional>

#include "platform/runtime/component.h"
#include "platform/runtime/vec.h"
#include "platform/tween/tween.h"

namespace platform {

class TweenAnimation : public Component {
 public:
  std::function<TweenHandle(TweenAnimation&)> build;
  bool autoPlay = true;

  // Kills the running tween, puts the object back to where it stood when first played, and
  // plays again.
  void Restart();
  void Kill();
  bool IsPlaying() const { return current_.IsActive(); }
  TweenHandle Current() const { return current_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  TweenHandle current_;
  bool haveRest_ = false;
  Vec3 restPosition_{};
  Vec3 restScale_{1.f, 1.f, 1.f};
  float restRotation_ = 0.f;
};

}  // namespace platform
