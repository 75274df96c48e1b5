#pragma once

#include "platform/routine/routine.h"
#include "platform/runtime/component.h"

namespace plumvale {

// Restarts the tween animation of its object every `delay` seconds, for as long as it lives and
// is active.
class TweenLoopAnimation : public platform::Component {
 public:
  float delay = 0.0f;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool started_ = false;
  platform::Routine Loop();
};

}  // namespace plumvale
