/*
 * Runs a popup's button actions and its opening animation. Open only stores the actions; the three
 * handlers close through PopupManager and then call them. StartPopupTween grows the popup from
 * zero scale and works out the group delays, which StartTweeningObjects needs to bring in the
 * default buttons, the timed objects, the close buttons and the list.
 */
#include "ui/popup.h"

#include <algorithm>

#include "core/scenes/scene_control_manager.h"
#include "core/sound/sound_sfx.h"
#include "core/util/global_setting.h"
#include "platform/runtime/time.h"
#include "platform/tween/tween.h"
#include "ui/popup_manager.h"

namespace plumvale {

namespace {
// The delay sums and the tweens share this test, so inactive or missing children neither animate
// nor lengthen the wait.
bool Usable(const platform::Ref<platform::GameObject>& obj) {
  return obj && obj->ActiveInHierarchy();
}
bool InGameScene() {
  return SceneControlManager::IsInstantiated() &&
         SceneControlManager::Instance().CurrentSceneType == SceneType::Game;
}
}  // namespace

void Popup::Open(PopupType popupType, std::function<void()> actionEvent,
                 std::function<void()> actionNegativeEvent, std::function<void()> actionCloseEvent,
                 bool holdOK, bool holdNegative) {
  m_PopupType = popupType;
  eventOK = std::move(actionEvent);
  eventNegative = std::move(actionNegativeEvent);
  eventClose = std::move(actionCloseEvent);
  holdEventOK = holdOK;
  holdEventNegative = holdNegative;
}

void Popup::SoundPlayShow() {
  if (m_PopupType != PopupType::PopupRewardItems) SoundSFX::Play(SFXIndex::ZoomPopupShow);
}

// Each handler copies its action before the close: the popup may be gone when it runs.
void Popup::OnEventOK() {
  SoundSFX::Play(SFXIndex::ButtonClick);
  std::function<void()> action = eventOK;
  // A held popup stays open while its action runs, so closing it is left to others.
  if (!holdEventOK) PopupManager::Instance().Close(this);
  if (action) action();
}

void Popup::OnEventNegative() {
  std::function<void()> action = eventNegative;
  if (!holdEventNegative) PopupManager::Instance().Close(this);
  if (action) action();
}

void Popup::OnEventClose() {
  SoundSFX::Play(SFXIndex::PopupHideAfterClick);
  std::function<void()> action = eventClose;
  PopupManager::Instance().Close(this);
  if (action) action();
}

// DontDestroy picks either Start or OnEnable, so the first showing does not start the animation
// twice.
void Popup::Start() {
  if (!DontDestroy) StartPopupTween();
}

void Popup::OnEnable() {
  if (DontDestroy) StartPopupTween();
}

void Popup::StartPopupTween() {
  PopupOpenDateTime = std::chrono::system_clock::now();
  if (ShowOpenCloseTweenEffect) {
    platform::Time::SetTargetFrameRate(GlobalSetting::FPS);
    platform::Transform& t = GetTransform();
    // The scale has to be read before it is zeroed, as it is the tween's target.
    orgScale = t.LocalScale();
    t.SetLocalScale({0.0f, 0.0f, 0.0f});
    // The tween may finish after the popup is destroyed, so the callback holds a Ref and tests it.
    platform::Ref<Popup> self(this);
    const platform::Vec3 rest = orgScale;
    platform::Tweens::Scale(t, rest, tweenTimeToOpen)
        .SetEase(platform::Ease::OutBack)
        .OnComplete([self, rest] {
          if (!self) return;
          self->GetTransform().SetLocalScale(rest);
          if (InGameScene()) platform::Time::SetTargetFrameRate(GlobalSetting::LOW_FPS);
        });
  }
  // With usable delays 0.25 and 0.5, a list delay of 0.1 and three usable list objects,
  // tweeningMaxDelay is 0.5 and totalListDelay is 0.5 + 0.1 + 0.3 = 0.9.
  tweeningMaxDelay = 0.0f;
  for (const TweeningPopupObject& entry : tweeningObjects)
    if (Usable(entry.obj)) tweeningMaxDelay = std::max(tweeningMaxDelay, entry.delay);
  totalListDelay = tweeningMaxDelay + listTweenObjectsDelay;
  for (const auto& obj : ListTweenObjects)
    if (Usable(obj)) totalListDelay += 0.1f;
  StartTweeningObjects();
}

void Popup::StartTweeningObjects() {
  for (const auto& obj : DefaultTweeningButtons)
    if (Usable(obj)) TweenScaleObject(obj.Get(), 0.3f, 0.0f);
  if (!DefaultTweeningButtons.empty()) SoundSFX::PlayCap(SFXIndex::PopupOpenEffectLow);

  for (const TweeningPopupObject& entry : tweeningObjects)
    if (Usable(entry.obj)) TweenScaleObject(entry.obj.Get(), entry.duration, entry.delay);
  if (!tweeningObjects.empty())
    SoundSFX::PlayCapDelay(this, tweeningObjects.front().delay, SFXIndex::PopupOpenEffectMid);

  for (const auto& obj : CloseTweeningButtons)
    if (Usable(obj)) TweenScaleObject(obj.Get(), 0.3f, tweeningMaxDelay + 0.1f);
  if (!CloseTweeningButtons.empty())
    SoundSFX::PlayCapDelay(this, tweeningMaxDelay + 0.2f, SFXIndex::PopupOpenEffectHigh);

  // The list follows the close buttons by listTweenObjectsDelay. With a maximum of 0.5 and a list
  // delay of 0.1 its objects start at 0.7, 0.8 and 0.9; skipped objects use up no step.
  float delay = tweeningMaxDelay + 0.1f + listTweenObjectsDelay;
  for (std::size_t i = 0; i < ListTweenObjects.size(); ++i) {
    const auto& obj = ListTweenObjects[i];
    if (!Usable(obj)) continue;
    TweenScaleObject(obj.Get(), 0.3f, delay);
    const bool last = i + 1 == ListTweenObjects.size();
    SoundSFX::Play(last ? SFXIndex::PopupOpenEffectLow : SFXIndex::PopupOpenEffectHigh, false,
                   delay);
    delay += 0.1f;
  }
}

void Popup::TweenScaleObject(platform::GameObject* obj, float duration, float delay) {
  if (obj == nullptr) return;
  platform::Transform& t = obj->GetTransform();
  // try_emplace keeps the scale seen at the first play. Later plays must not read it again, since
  // the object may then be at zero or halfway through a tween.
  auto [it, first] = dicTweeningBaseScale.try_emplace(obj, t.LocalScale());
  (void)first;
  t.SetLocalScale({0.0f, 0.0f, 0.0f});
  platform::Tweens::Scale(t, it->second, duration)
      .SetEase(platform::Ease::OutBack)
      .SetDelay(delay + (ShowOpenCloseTweenEffect ? 0.2f : 0.0f));
}

}  // namespace plumvale
