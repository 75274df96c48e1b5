/*
 * Fades a loading screen in and out, showing the one panel group picked by the change effect.
 * FadeIn and FadeOut set up the state, elapsed time, start alpha and callback; Update then moves
 * the alpha on each call and runs the callback at the end value. Both directions share
 * fadeDeltaTime and CurFadeState, so a new fade replaces a running one. FadeIn has to come first,
 * since FadeOut works on whichever panel is current.
 */
#include "core/ui_scene_loading.h"

#include <algorithm>

#include "core/debug/debug.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/time.h"

namespace plumvale {

void UISceneLoading::Awake() {
  for (FadePanelGroup& group : PanelsGroupChangeEffect) {
    if (group.panel) group.panel->SetActive(false);
  }
}

FadePanelGroup* UISceneLoading::Current() {
  if (currentPanel < 0 || currentPanel >= static_cast<int>(PanelsGroupChangeEffect.size())) return nullptr;
  return &PanelsGroupChangeEffect[static_cast<std::size_t>(currentPanel)];
}

float UISceneLoading::CurrentAlpha() const {
  if (currentPanel < 0 || currentPanel >= static_cast<int>(PanelsGroupChangeEffect.size())) return 0.0f;
  return PanelsGroupChangeEffect[static_cast<std::size_t>(currentPanel)].alpha;
}

platform::Routine UISceneLoading::FadeIn(SceneType /*newSceneType*/, SceneChangeEffect effect,
                                         std::function<void()> onEventFadeInEnd, platform::Color fadeColor) {
  // The routine may be started on the controller after this panel has gone.
  platform::Ref<UISceneLoading> self(this);
  if (!self) co_return;
  const int index = static_cast<int>(effect);
  // The effect's integer value is the index into PanelsGroupChangeEffect, so the list order must
  // follow the enumeration. A value without a panel returns before the current fade is touched.
  if (index < 0 || index >= static_cast<int>(PanelsGroupChangeEffect.size())) {
    Debug::LogErrorFormat("UISceneLoading: no panel for change effect {0}", index);
    co_return;
  }
  currentChangeEffect = effect;
  currentPanel = index;
  for (FadePanelGroup& group : PanelsGroupChangeEffect) {
    if (group.panel) group.panel->SetActive(false);
  }
  FadePanelGroup& panel = PanelsGroupChangeEffect[static_cast<std::size_t>(index)];
  if (panel.panel) panel.panel->SetActive(true);
  fadeInTime = FadeInDefaultTimes;
  fadeOutTime = FadeOutDefaultTimes;
  GetGameObject()->SetActive(true);
  ImageColorFade = fadeColor;
  fadeDeltaTime = 0.0f;
  panel.alpha = 0.0f;
  CurFadeState = FadeState::FadeIn;
  OnCompleteFadeIn = std::move(onEventFadeInEnd);
  co_return;
}

void UISceneLoading::FadeOut(std::function<void()> onEventFadeOutEnd) {
  fadeDeltaTime = 0.0f;
  FadePanelGroup* panel = Current();
  if (panel != nullptr) panel->alpha = 1.0f;
  OnCompleteFadeOut = std::move(onEventFadeOutEnd);
  CurFadeState = panel != nullptr ? FadeState::FadeOut : FadeState::None;
}

void UISceneLoading::Update() {
  FadePanelGroup* panel = Current();
  if (CurFadeState == FadeState::FadeIn) {
    // Capping the elapsed time at fadeInTime makes the last ratio exactly 1, so the equality test
    // below is met. With a time of 0.5 s, 0.2 s elapsed gives alpha 0.4; a zero time ends the fade
    // on the first call.
    fadeDeltaTime = std::min(fadeDeltaTime + platform::Time::DeltaTime(), fadeInTime);
    const float alpha = fadeInTime > 0.0f ? std::clamp(fadeDeltaTime / fadeInTime, 0.0f, 1.0f) : 1.0f;
    if (panel != nullptr) panel->alpha = alpha;
    if (alpha == 1.0f) {
      // Cleared before the callback, which may itself call FadeOut; clearing afterwards would
      // cancel that new fade.
      CurFadeState = FadeState::None;
      if (OnCompleteFadeIn) OnCompleteFadeIn();
    }
  } else if (CurFadeState == FadeState::FadeOut) {
    fadeDeltaTime = std::min(fadeDeltaTime + platform::Time::DeltaTime(), fadeOutTime);
    const float alpha = fadeOutTime > 0.0f ? 1.0f - std::clamp(fadeDeltaTime / fadeOutTime, 0.0f, 1.0f) : 0.0f;
    if (panel != nullptr) panel->alpha = alpha;
    if (alpha == 0.0f) {
      // Hidden before the callback, so a fade-in started from there is not switched off again.
      GetGameObject()->SetActive(false);
      CurFadeState = FadeState::None;
      if (OnCompleteFadeOut) OnCompleteFadeOut();
    }
  }
}

}  // namespace plumvale
