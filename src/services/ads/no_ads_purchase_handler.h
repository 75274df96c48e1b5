#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "core/analytics/app_event_vocabulary.h"
#include "core/di/injectable_component.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/object.h"
#include "platform/signal/signal.h"
#include "platform/ui/text.h"
#include "services/store/i_iap_manager.h"

namespace Kestrum::Managers {
class IAdManager;
}

namespace plumvale {

// The buying logic of the no-ads offer screen: the price, the buy button (or the disabled one
// once no-ads is on), the purchase and its funnel events.
class NoAdsPurchaseHandler : public InjectableComponent {
 public:
  static constexpr int NoAdsProductStoreIndex = 23;

  // The screens a purchase reaches; the composition root connects them. The first purchase turns
  // on the double coin shop and the interface hub shows its notice; a purchase that failed (not
  // one the player cancelled) opens the failure popup.
  static inline platform::Signal<void()> onDoubleShopCoinStarted;
  static inline platform::Signal<void()> onPurchaseFailedNotice;

  platform::Ref<platform::Text> _priceLabelText;
  // Either may be absent.
  platform::Ref<platform::GameObject> _buyButton;
  platform::Ref<platform::GameObject> _disabledBuyButton;

  void InjectDependencies(platform::DiContainer& container) override;

  void StartPurchase(app_event::PurchaseTypeOfPopup popupType, std::function<void()> onSucceed,
                     std::function<void()> onFail);
  // Bound to a shop's button.
  void OnShopPurchase();
  void OnPopupClosed();
  void OnPurchaseSucceeded(const Kestrum::Managers::PurchaseRecord& purchase);
  void OnPurchaseFailed(Kestrum::Managers::PurchaseFailureReason reason);

  // What a no-ads purchase gives, whether its screen still stands or not: the payment (the
  // first switches on the double-coin shop), no-ads mode and the purchase events of the funnel
  // the offer note names (the screen's; the coin shop's when the note names none).
  static void CreditNoAds(const Kestrum::Managers::PurchaseRecord& purchase,
                          const std::string& offerNote);

  app_event::PurchaseReachedStep ReachedStep() const { return _purchaseReachedStep; }

 protected:
  void Start() override;
  // A screen opened before the store was ready shows the price once it is.
  void Update() override;

 private:
  Kestrum::Managers::IIAPManager& Iap();
  Kestrum::Managers::IAdManager& Ads();
  static float DollarPrice();
  void ShowBuyButtons();
  void ShowPrice();

  Kestrum::Managers::IIAPManager* _iapManager = nullptr;
  Kestrum::Managers::IAdManager* _adManager = nullptr;
  app_event::PurchaseReachedStep _purchaseReachedStep = app_event::PurchaseReachedStep::PopupOpened;
  app_event::PurchaseTypeOfPopup _popupType = app_event::PurchaseTypeOfPopup::NoAds;
  std::chrono::system_clock::time_point _popupOpenedTime = std::chrono::system_clock::now();
  std::function<void()> _onSucceed;
  std::function<void()> _onFail;
};

}  // namespace plumvale
