/*
 * Runs the overlay's fades as a small state machine. FadeIn and FadeOut reset the shared timer and
 * set the starting alpha, then Update advances the current state each frame. When alpha reaches
 * its end value, the state returns to None and the matching end action runs.
 */
#include "ui/ui_modal_loading.h"

#include <algorithm>

#include "platform/runtime/game_object.h"
#include "platform/runtime/time.h"

namespace plumvale {

void UIModalLoading::SetAlpha(float alpha) {
  if (PanelObject) PanelObject->alpha = alpha;
}

void UIModalLoading::FadeIn(std::function<void()> onEventFadeInEnd) {
  fadeDeltaTime = 0.0f;
  SetAlpha(0.0f);
  CurFadeState = FadeState::FadeIn;
  OnCompleteFadeIn = std::move(onEventFadeInEnd);
  GetGameObject()->SetActive(true);
}

void UIModalLoading::FadeOut(std::function<void()> onEventFadeOutEnd) {
  fadeDeltaTime = 0.0f;
  SetAlpha(1.0f);
  OnCompleteFadeOut = std::move(onEventFadeOutEnd);
  CurFadeState = FadeState::FadeOut;
}

void UIModalLoading::Update() {
  const float dt = platform::Time::UnscaledDeltaTime();
  if (CurFadeState == FadeState::FadeIn) {
    // Capping the timer at the duration makes the quotient exactly 1 at the end, so the equality
    // test below is met. With 0.4 seconds, 0.2 elapsed gives alpha 0.5.
    fadeDeltaTime = std::min(fadeDeltaTime + dt, FadeInTimes);
    const float alpha = std::clamp(fadeDeltaTime / FadeInTimes, 0.0f, 1.0f);
    SetAlpha(alpha);
    if (alpha == 1.0f) {
      CurFadeState = FadeState::None;
      if (OnCompleteFadeIn) OnCompleteFadeIn();
    }
  } else if (CurFadeState == FadeState::FadeOut) {
    fadeDeltaTime = std::min(fadeDeltaTime + dt, FadeOutTimes);
    const float alpha = 1.0f - std::clamp(fadeDeltaTime / FadeOutTimes, 0.0f, 1.0f);
    SetAlpha(alpha);
    if (alpha == 0.0f) {
      // Hiding and clearing the state come before the end action, so an action that calls FadeIn
      // leaves the overlay active and fading in.
      GetGameObject()->SetActive(false);
      CurFadeState = FadeState::None;
      if (OnCompleteFadeOut) OnCompleteFadeOut();
    }
  }
}

}  // namespace plumvale
