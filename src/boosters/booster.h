#pragma once
// The booster base: the buttons of the booster bar (and, through PreBooster, the pre-level
// toggles of the level-start popup). It holds the button's parts, the count badge and buy mark,
// the availability check with its buy routing, the arming, the tap loop the cell-targeting kinds
// share, every cancel and the completion of a use.

#include <cstdint>
#include <string>

#include "level/booster_type.h"
#include "platform/di/event.h"
#include "platform/routine/routine.h"
#include "platform/runtime/component.h"
#include "platform/runtime/object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace plumvale {

class InGameUIBoosterUsingGuide;
class Slot;
enum class SFXIndex : int32_t;

class Booster : public platform::Component {
 public:
  using BoosterType = plumvale::BoosterType;

  BoosterType boosterType = BoosterType::Hammer;
  int32_t uiIndex = 0;
  bool onSelect = false;
  bool mIsTutorial = false;
  platform::Ref<platform::Text> tmpTextBoosterCount;
  platform::Ref<platform::GameObject> buttonNumberObj, buttonBuy, buttonAdObj;
  platform::Ref<platform::GameObject> selectEffect;
  // The template of the failure effect shown at a cell the booster may not take.
  std::string selectFail = "Eff_Itemuse_fail";
  platform::Ref<InGameUIBoosterUsingGuide> guide;
  platform::Ref<platform::Image> bgImage, itemImage;

  // The server item index whose sprite is the kind's icon.
  static int GetItemSprite(BoosterType type);
  // The profile's count of the kind (0 for a kind without one).
  static int Count(BoosterType type);

  virtual void Caching();
  virtual void ForceStart();
  virtual void SetLockImage();
  virtual void UseBooster(bool isTutorial);
  virtual void CancelBooster();
  virtual void UpdateTextBoosterCount();
  virtual void UpdatTextBoosterCountZero();

  bool CheckEnableBooster(bool isTutorial);
  void CompleteUseBooster();
  platform::Routine EffectSelectFail(platform::GameObject* targetPos);

  // The count the badge shows: the profile's, less boosters still flying to this button.
  int ShownCount() const;

 protected:
  void OnDestroy() override;
  // The arming shared by the cell-targeting kinds; false when the press ends there.
  bool Arm(bool isTutorial, const std::string& guideKey, SFXIndex buttonSound);
  // The kind's tap routine (started by Arm).
  virtual platform::Routine TapRoutine() { co_return; }
  // Waits until the board has been idle for 0.1 s.
  static platform::Routine WaitIdleBoard();
  // One frame of the tap loop: false when the board became busy (the booster is then cancelled);
  // otherwise target is the chosen cell or null.
  bool NextTarget(Slot*& target, bool scripted);
  // The part of a cancel that every in-game kind runs.
  void CancelInGame();
  void HideArmed();

 private:
  platform::Event<>::Id cancelSubscription_ = 0;
  bool subscribed_ = false;
};

// Runs on every exit of a tap routine, a stopped one included: a press that began on a chip
// while the booster was armed is forgotten.
struct ReleasePressedChipOnExit {
  ~ReleasePressedChipOnExit();
};

}  // namespace plumvale
