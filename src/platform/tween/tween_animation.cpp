/*
 * Replays one built tween per enable, always from the local pose saved at the first Restart.
 */
#include "platform/tween/tween_animation.h"

#include "platform/runtime/game_object.h"

namespace platform {

void TweenAnimation::OnEnable() {
  if (autoPlay) Restart();
}

void TweenAnimation::OnDisable() { Kill(); }

void TweenAnimation::Kill() { current_.Kill(); }

void TweenAnimation::Restart() {
  current_.Kill();
  Transform& t = GetTransform();
  // Saved once only: re-saving after an interrupted tween would adopt its half-moved pose as the
  // new start.
  if (!haveRest_) {
    haveRest_ = true;
    restPosition_ = t.LocalPosition();
    restScale_ = t.LocalScale();
    restRotation_ = t.LocalRotation();
  } else {
    t.SetLocalPosition(restPosition_);
    t.SetLocalScale(restScale_);
    t.SetLocalRotation(restRotation_);
  }
  if (build) current_ = build(*this);
}

}  // namespace platform
