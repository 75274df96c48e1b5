#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/di/scene_singleton.h"
#include "level/popup_type.h"
#include "platform/render/camera.h"
#include "platform/runtime/object.h"
#include "platform/ui/canvas_scaler.h"
#include "ui/popup.h"
#include "ui/popup_back_blocker.h"
#include "ui/popup_common.h"
#include "ui/popup_list.h"
#include "ui/popup_open_options.h"

namespace platform {
class Transform;
}

namespace plumvale {

// The popup stack for the whole run. Popups are drawn on the popup layer under
// ParentPopupGroup, later ones above earlier ones; the back blocker catches the taps meant for
// what lies beneath. Without a scene-made layer the manager builds its own when created.
class PopupManager : public SceneSingleton<PopupManager> {
 public:
  // The registry template; without one, popups are the templates named after their type.
  std::string TemplatePopupList = "PopupList";
  platform::Ref<PopupList> m_PopupList;
  // The frame that PopupCombination places behind its content; may be absent.
  std::string TemplateCombinationBG = "TemplateCombinationBG";
  std::vector<platform::Ref<Popup>> listOpenedPopupObject;
  platform::Ref<platform::GameObject> ObjBackBlocking;
  platform::Ref<PopupBackBlocker> EventTriggerBackBlocking;
  platform::Ref<platform::GameObject> ParentPopupGroup;
  platform::Ref<platform::CanvasScaler> popupCanvasScaler;
  // May be absent: the popup layer is then a screen overlay.
  platform::Ref<platform::Camera> PopupCamera;
  bool IsActive = false;

  // The opened popup; the top popup itself when it already is of `type` (the options are then
  // dropped); none when no template makes a popup of `type`.
  Popup* Open(PopupType type, PopupOpenOptions options = {});
  // Open with the blocker shown; the title and message set when the popup is a PopupCommon,
  // which is returned (none otherwise).
  Popup* OpenCommonPopup(PopupType type, const std::string& title, const std::string& message,
                         CommonPopupOptions options = {});

  // Closes the top popup. Runs no action.
  void Close();
  // Closes `popup` only: the top one as Close() does, one lower in the stack without touching
  // the top; a popup no longer on the stack is left alone. Late callbacks name their popup so
  // they never close another.
  void Close(Popup* popup);
  // Every popup closed, top first, none of their actions run.
  void CloseAllPopup(bool UseCloseEvent);

  // The top popup, or none when the stack is empty.
  Popup* CurrentPopup() const;
  PopupType CurrentPopupType() const;
  int OpenCount() const;
  // True while any popup is open; the board input refuses swaps meanwhile.
  bool IsOpenPopupNow() const { return OpenCount() > 0; }

  void OnPressBlocker();
  void EnableBackCloseEvent();
  void DisableBackCloseEvent();
  bool IsBackCloseEventEnabled() const;
  bool IsBlockerShown() const;

  // The popup layer's width in its own units: 720 upright, 960 on a screen wider than 0.7 of its
  // height. The banners and the sliding popups lay their backgrounds across it.
  static float LayerWidth();

  void OpenPopupShopCoin();
  void StarterPackCloseEventAfterShopCoinButtonPress();

 protected:
  void Awake() override;
  void Start() override;

 private:
  void BuildLayer();
  // The popup layer's units for the screen's shape (a lying screen is 960 units across).
  void FitScalerToScreen();
  // Shrinks a new popup whose panel would reach past the popup layer, about its centre, so it
  // lies inside the screen and below the coin counter that may stand above the popups.
  void FitToLayer(platform::GameObject* go);
  void PruneDead();
  void RefreshScaler();
  void SetBlockerTap(bool on);
  void ShowBlocker(bool show);
  void ResetEmpty();
  void Dismiss(Popup* popup, bool wasTop);
};

// The season wheels are the contiguous range PopupSeansonSpinEventValentine to ...Christmas.
constexpr bool IsSeasonWheel(PopupType type) {
  return type >= PopupType::PopupSeansonSpinEventValentine &&
         type <= PopupType::PopupSeansonSpinEventChristmas;
}

}  // namespace plumvale
