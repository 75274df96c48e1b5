#pragma once
// The banners that slide up from below the screen, stay a while and slide away: the start
// banner of every level (goals and, for some players, extra moves for an advert) and the plain
// one.

#include <memory>

#include "platform/render/sprite.h"
#include "platform/routine/routine.h"
#include "platform/runtime/object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui/popup.h"

namespace plumvale {

class PopupGameMessage : public Popup {
 public:
  platform::Ref<platform::GameObject> ObjectMainView;
  platform::Ref<platform::RectTransform> BGRectTransform;
  float tweenValueInTime = 2.0f;
  float tweenValueShowingTime = 2.0f;
  float tweenValueOutTime = 1.4f;
  float fromY = 0.0f;
  bool isShowing = false;
  bool stopShowDelay = false;
  bool tweenIsOver = false;
  // While set the showing time stands still (a rewarded advert is up).
  bool holdShowing = false;

  void SoundPlayShow() override {}
  void SoundPlayHide() override {}
  void OnEventClose() override;
  // Starts sliding away now when the banner is up (as a close during the showing time does).
  void StopShowingAndHide();

 protected:
  void Start() override;
  void Update() override;
  // Extra wait before the slide-up.
  virtual float ShowDelay() const { return 0.0f; }
  platform::Routine ShowRoutine();
  platform::Routine HideRoutine();

 private:
  platform::RoutineHandle showRoutine_{};
  bool hideStarted_ = false;
  bool closed_ = false;
  void StartHide();
};

class PopupGameMessageClear : public PopupGameMessage {};

// One goal icon of the start banner.
class CollectBlockOnlyIcon : public platform::Component {
 public:
  platform::Ref<platform::Image> ImageTarget;
  void SetData(const std::shared_ptr<platform::Sprite>& sprite);
};

class PopupGameMessageStart : public PopupGameMessage {
 public:
  static constexpr float OfferExtraShowingTime = 2.0f;
  static constexpr int OfferFromLevel = 300;
  static constexpr float GoalIconSpacing = 110.0f;

  platform::Ref<platform::GameObject> TargetList;
  std::string goalIconTemplate = "CollectBlockOnlyIcon";
  platform::Ref<platform::GameObject> ObjAddMoveCountByAD;
  // The level start grants the advert's 3 extra moves; reset at every start banner.
  static inline bool GetMoveCountByAD = false;

  // Whether the advert offer is shown to this player on this level.
  static bool OfferShown(int level);
  void OnPressButtonAddMoveCountByAD();
  int IconCount() const { return iconCount_; }

 protected:
  void Start() override;
  float ShowDelay() const override;

 private:
  int iconCount_ = 0;
  bool adAsked_ = false;
};

}  // namespace plumvale
