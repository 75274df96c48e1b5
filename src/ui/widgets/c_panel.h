#pragma once

#include <string>

#include "platform/runtime/component.h"

namespace plumvale {

// An animated panel: its show and hide clips (on the Animation of its object) are stepped by
// hand on real time, so they run while the game is paused. uiAnimation counts the clips that
// are running across all panels.
class CPanel : public platform::Component {
 public:
  std::string show;
  std::string hide;
  std::string currentClip;
  static inline int uiAnimation = 0;

  void SetActive(bool a);
  float ClipTime() const { return clipTime_; }

 protected:
  void Update() override;
  // A panel that stops mid-clip gives its count back, so page changes never stay blocked.
  void OnDisable() override;

 private:
  void Step();
  float clipTime_ = 0.0f;
};

}  // namespace plumvale
