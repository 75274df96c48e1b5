#pragma once

#include <functional>

#include "platform/runtime/component.h"
#include "platform/runtime/object.h"
#include "platform/ui/canvas_group.h"

namespace plumvale {

// The modal loading overlay: fades its group in and out on real time, so it keeps moving while
// the game is paused.
class UIModalLoading : public platform::Component {
 public:
  enum class FadeState { None = 0, FadeIn = 1, FadeOut = 2 };

  platform::Ref<platform::CanvasGroup> PanelObject;
  FadeState CurFadeState = FadeState::None;
  float fadeDeltaTime = 0.0f;
  float FadeInTimes = 0.4f;
  float FadeOutTimes = 0.4f;
  std::function<void()> OnCompleteFadeIn;
  std::function<void()> OnCompleteFadeOut;

  void FadeIn(std::function<void()> onEventFadeInEnd);
  // Abandons a fade-in under way; its end action never runs.
  void FadeOut(std::function<void()> onEventFadeOutEnd);
  float Alpha() const { return PanelObject ? PanelObject->alpha : 0.0f; }

 protected:
  void Update() override;

 private:
  void SetAlpha(float alpha);
};

}  // namespace plumvale
