#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <vector>

#include "core/di/injectable_component.h"
#include "level/popup_type.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/object.h"
#include "platform/runtime/vec.h"

namespace plumvale {

// A child of a popup that pops in with its own delay and duration.
struct TweeningPopupObject {
  platform::Ref<platform::GameObject> obj;
  float delay = 0.25f;
  float duration = 0.26f;
};

// Base of every popup: opened on the stack of PopupManager, it reports through its ok, negative
// and close actions. Its own handlers close it first and run the action after, so an action sees
// the next popup as current and may open another.
class Popup : public InjectableComponent {
 public:
  PopupType m_PopupType = PopupType::PopupNone;
  std::function<void()> eventOK;
  std::function<void()> eventNegative;
  // A popup that must not report a close clears this before it closes itself.
  std::function<void()> eventClose;
  bool holdEventOK = false;
  bool holdEventNegative = false;
  bool enableBackBlockingClose = false;
  bool UseClosingByBlocker = true;
  bool EnableOverlapPopup = false;
  bool DisableBackKey = false;
  // Closing deactivates instead of destroying; the opening animation plays at every enable.
  bool DontDestroy = false;
  bool ShowOpenCloseTweenEffect = true;
  float tweenTimeToOpen = 0.4f;
  platform::Vec3 orgScale{1.0f, 1.0f, 1.0f};
  std::chrono::system_clock::time_point PopupOpenDateTime = std::chrono::system_clock::now();

  std::vector<platform::Ref<platform::GameObject>> DefaultTweeningButtons;
  std::vector<TweeningPopupObject> tweeningObjects;
  std::vector<platform::Ref<platform::GameObject>> CloseTweeningButtons;
  std::vector<platform::Ref<platform::GameObject>> ListTweenObjects;
  float listTweenObjectsDelay = 0.0f;
  float tweeningMaxDelay = 0.0f;
  float totalListDelay = 0.0f;
  std::map<const platform::GameObject*, platform::Vec3> dicTweeningBaseScale;

  virtual void Open(PopupType popupType, std::function<void()> actionEvent,
                    std::function<void()> actionNegativeEvent,
                    std::function<void()> actionCloseEvent, bool holdOK, bool holdNegative);
  virtual void SoundPlayShow();
  virtual void SoundPlayHide() {}
  virtual void OnEventOK();
  virtual void OnEventNegative();
  virtual void OnEventClose();

  void StartPopupTween();
  void TweenScaleObject(platform::GameObject* obj, float duration, float delay);

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  void StartTweeningObjects();
};

}  // namespace plumvale
