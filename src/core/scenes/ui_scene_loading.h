#pragma once

#include <functional>
#include <vector>

#include "core/scenes/scene_type.h"
#include "platform/routine/routine.h"
#include "platform/runtime/component.h"
#include "platform/runtime/object.h"
#include "platform/runtime/vec.h"

namespace platform {
class CanvasGroup;
class Image;
}  // namespace platform

namespace plumvale {

// The fade panel of the first scene: fades a panel in over 0.6 s before a scene is hidden and
// out over 0.8 s once the new one is shown.
class UISceneLoading : public platform::Component {
 public:
  enum class FadeState { None = 0, FadeIn = 1, FadeOut = 2 };

  static constexpr float FadeOutDefaultTimes = 0.8f;
  const float FadeInDefaultTimes = 0.6f;

  FadeState CurFadeState = FadeState::None;
  SceneChangeEffect currentChangeEffect = SceneChangeEffect::None;
  // The panel of the current effect; none until the first fade-in.
  platform::Ref<platform::CanvasGroup> currentPanel;
  float fadeDeltaTime = 0.0f;
  float fadeInTime = 0.0f;
  float fadeOutTime = 0.0f;
  // The full-screen image that takes the fade colour.
  platform::Ref<platform::Image> ImageColorFade;
  std::function<void()> OnCompleteFadeIn;
  std::function<void()> OnCompleteFadeOut;
  // One panel per SceneChangeEffect value from 0, set by the scene's builder.
  std::vector<platform::Ref<platform::CanvasGroup>> PanelsGroupChangeEffect;

  // Starts a fade-in; the routine ends at its first step. newSceneType is not used.
  platform::Routine FadeIn(SceneType newSceneType, SceneChangeEffect effect,
                           std::function<void()> onEventFadeInEnd, platform::Color fadeColor);
  void FadeOut(std::function<void()> onEventFadeOutEnd);

  // Alpha of the current panel, 0 when there is none.
  float CurrentAlpha() const;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void ShowOnly(platform::CanvasGroup* panel);
};

}  // namespace plumvale
