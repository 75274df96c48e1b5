#include "services/crosspromo/cross_promo_quit_popup_handler.h"

#include "core/analytics/app_event_manager.h"
#include "platform/render/sprite.h"
#include "platform/ui/rect_transform.h"
#include "services/crosspromo/cross_promotion_manager.h"

namespace plumvale {

namespace {
constexpr const char* FROM_QUIT_POPUP = "quit_popup";
}

void CrossPromoQuitPopupHandler::Awake() {
  if (_button && !clickBound_) {
    platform::Ref<CrossPromoQuitPopupHandler> self(this);
    _button->onClick.AddListener([self] {
      if (self) self->OnClick();
    });
    clickBound_ = true;
  }
  Hide();
}

void CrossPromoQuitPopupHandler::OnEnable() {
  if (_autoShow) Show();
}

void CrossPromoQuitPopupHandler::OnDisable() {
  if (_autoShow) Hide();
}

void CrossPromoQuitPopupHandler::Show() {
  const CrossPromotionManager& promo = CrossPromotionManager::Instance();
  AppEventManager::Instance().SendAppEventCrossPromo(false, FROM_QUIT_POPUP,
                                                     promo.TargetProjectCode);
  // With a player, a cached video would be prepared here; the picture stands in for it.
  ShowLargeBanner();
}

void CrossPromoQuitPopupHandler::ShowLargeBanner() {
  const CrossPromotionManager& promo = CrossPromotionManager::Instance();
  const auto& picture = promo.CM_LargeBanner;
  if (picture == nullptr || !promo.IsCrossPromotionAvailable || !_rawImage) return;
  _rawImage->sprite = picture;
  _rawImage->SetEnabled(true);
  if (_button) _button->SetEnabled(true);
  if (_goCanvas) _goCanvas->SetActive(true);
  if (picture->width > 0) {
    platform::RectTransform* rt = platform::RectOf(_rawImage->GetGameObject());
    rt->sizeDelta.y = rt->sizeDelta.x * picture->height / picture->width;
  }
}

void CrossPromoQuitPopupHandler::Hide() {
  if (_button) _button->SetEnabled(false);
  if (_rawImage) _rawImage->SetEnabled(false);
  if (_goCanvas) _goCanvas->SetActive(false);
}

bool CrossPromoQuitPopupHandler::IsShowing() const {
  return _goCanvas && _goCanvas->ActiveSelf() && _rawImage && _rawImage->IsEnabled() &&
         _rawImage->sprite != nullptr;
}

void CrossPromoQuitPopupHandler::OpenURL() {
  AppEventManager::Instance().SendAppEventCrossPromo(
      true, FROM_QUIT_POPUP, CrossPromotionManager::Instance().TargetProjectCode);
  if (IsActiveAndEnabled()) StartRoutine(CrossPromotionManager::OpenCrossPromoUrlAfterShortDelay());
}

}  // namespace plumvale
