/*
 * Drives a scene-change fade whose steps run in Update rather than in the routine that FadeIn
 * returns. FadeIn picks one panel by effect and arms the fading-in state, Update raises that
 * panel's alpha frame by frame, and FadeOut later reuses the same panel to lower it again. The two
 * directions share one timer and one state, so starting either replaces whatever fade was running.
 */
#include "core/scenes/ui_scene_loading.h"

#include <algorithm>

#include "core/debug/debug.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/time.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"

namespace plumvale {

void UISceneLoading::Awake() { ShowOnly(nullptr); }

void UISceneLoading::ShowOnly(platform::CanvasGroup* panel) {
  for (auto& group : PanelsGroupChangeEffect) {
    if (group) group->GetGameObject()->SetActive(false);
  }
  if (panel != nullptr) panel->GetGameObject()->SetActive(true);
}

float UISceneLoading::CurrentAlpha() const { return currentPanel ? currentPanel->alpha : 0.0f; }

platform::Routine UISceneLoading::FadeIn(SceneType /*newSceneType*/, SceneChangeEffect effect,
                                         std::function<void()> onEventFadeInEnd,
                                         platform::Color fadeColor) {
  const int index = static_cast<int>(effect);
  // The bounds test comes first so that the vector is never indexed out of range; a bad effect
  // leaves the current panel, timer and callbacks as they were.
  if (index < 0 || index >= static_cast<int>(PanelsGroupChangeEffect.size()) ||
      !PanelsGroupChangeEffect[static_cast<std::size_t>(index)]) {
    Debug::LogErrorFormat("UISceneLoading: no panel for change effect {0}", index);
    co_return;
  }
  currentChangeEffect = effect;
  currentPanel = PanelsGroupChangeEffect[static_cast<std::size_t>(index)];
  ShowOnly(currentPanel.Get());
  fadeInTime = FadeInDefaultTimes;
  fadeOutTime = FadeOutDefaultTimes;
  GetGameObject()->SetActive(true);
  if (ImageColorFade) ImageColorFade->color = fadeColor;
  fadeDeltaTime = 0.0f;
  currentPanel->alpha = 0.0f;
  CurFadeState = FadeState::FadeIn;
  OnCompleteFadeIn = std::move(onEventFadeInEnd);
  co_return;
}

void UISceneLoading::FadeOut(std::function<void()> onEventFadeOutEnd) {
  fadeDeltaTime = 0.0f;
  if (currentPanel) currentPanel->alpha = 1.0f;
  OnCompleteFadeOut = std::move(onEventFadeOutEnd);
  CurFadeState = currentPanel ? FadeState::FadeOut : FadeState::None;
}

void UISceneLoading::Update() {
  if (CurFadeState == FadeState::FadeIn) {
    // Capping the time at the duration makes the last quotient exactly 1, which the equality test
    // below relies on. With a 0.6 s fade, 0.15 s elapsed gives alpha 0.25.
    fadeDeltaTime = std::min(fadeDeltaTime + platform::Time::DeltaTime(), fadeInTime);
    const float alpha =
        fadeInTime > 0.0f ? std::clamp(fadeDeltaTime / fadeInTime, 0.0f, 1.0f) : 1.0f;
    if (currentPanel) currentPanel->alpha = alpha;
    if (alpha == 1.0f) {
      // The state is cleared before the callback so that a FadeOut started inside it is not
      // overwritten.
      CurFadeState = FadeState::None;
      if (OnCompleteFadeIn) OnCompleteFadeIn();
    }
  } else if (CurFadeState == FadeState::FadeOut) {
    fadeDeltaTime = std::min(fadeDeltaTime + platform::Time::DeltaTime(), fadeOutTime);
    const float alpha =
        fadeOutTime > 0.0f ? 1.0f - std::clamp(fadeDeltaTime / fadeOutTime, 0.0f, 1.0f) : 0.0f;
    if (currentPanel) currentPanel->alpha = alpha;
    if (alpha == 0.0f) {
      GetGameObject()->SetActive(false);
      CurFadeState = FadeState::None;
      if (OnCompleteFadeOut) OnCompleteFadeOut();
    }
  }
}

}  // namespace plumvale
