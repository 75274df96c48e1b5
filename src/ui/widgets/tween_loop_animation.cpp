/*
 * Runs a routine that waits and then restarts the object's tween animation, over and over. Start
 * launches it the first time, OnEnable after that, and OnDisable stops it.
 */
#include "ui/widgets/tween_loop_animation.h"

#include "platform/runtime/object.h"
#include "platform/tween/tween_animation.h"

namespace plumvale {

void TweenLoopAnimation::Start() {
  started_ = true;
  if (GetComponent<platform::TweenAnimation>() != nullptr) StartRoutine(Loop());
}

void TweenLoopAnimation::OnEnable() {
  // The first OnEnable comes before Start; started_ keeps it from launching a second loop.
  if (started_ && GetComponent<platform::TweenAnimation>() != nullptr) StartRoutine(Loop());
}

void TweenLoopAnimation::OnDisable() { StopAllRoutines(); }

platform::Routine TweenLoopAnimation::Loop() {
  platform::Ref<platform::TweenAnimation> animation(GetComponent<platform::TweenAnimation>());
  for (;;) {
    if (delay > 0.0f)
      co_await platform::Seconds(delay);
    else
      co_await platform::NextFrame();
    // The animation may have been destroyed during the wait.
    if (!animation) co_return;
    animation->Restart();
  }
}

}  // namespace plumvale
