#include "services/ads/no_ads_purchase_handler.h"

#include "core/analytics/app_event_manager.h"
#include "core/profile/player_data_manager.h"
#include "core/scenes/scene_control_manager.h"
#include "level/map_data.h"
#include "services/ads/ads_manager.h"
#include "services/store/iap_manager.h"
#include "ui/popup_manager.h"
#include "ui/ui_manager.h"

namespace plumvale {

using Kestrum::Managers::PurchaseFailureReason;
using Kestrum::Managers::PurchaseRecord;

namespace {
int SecondsSince(std::chrono::system_clock::time_point since) {
  return static_cast<int>(
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now() - since)
          .count());
}

int CurrentGid() {
  const bool game = SceneControlManager::IsInstantiated() &&
                    SceneControlManager::Instance().CurrentSceneType == SceneType::Game;
  return game && MapData::main ? MapData::main->gid : -1;
}
}  // namespace

void NoAdsPurchaseHandler::InjectDependencies(platform::DiContainer& container) {
  _iapManager = container.Resolve<Kestrum::Managers::IIAPManager>();
  _adManager = container.Resolve<Kestrum::Managers::IAdManager>();
}

// A screen outside any container takes the two managers directly.
Kestrum::Managers::IIAPManager& NoAdsPurchaseHandler::Iap() {
  return _iapManager != nullptr ? *_iapManager : IAPManager::Instance();
}
Kestrum::Managers::IAdManager& NoAdsPurchaseHandler::Ads() {
  return _adManager != nullptr ? *_adManager : AdsManager::Instance();
}

float NoAdsPurchaseHandler::DollarPrice() {
  return Iap().PricesInDollars()[static_cast<std::size_t>(NoAdsProductStoreIndex)];
}

void NoAdsPurchaseHandler::ShowPrice() {
  if (!_priceLabelText) return;
  _priceLabelText->text = IAPManager::GetPrettyLocalizedPriceString(
      IAPManager::Instance().GetProductPrice(NoAdsProductStoreIndex));
}

void NoAdsPurchaseHandler::Update() {
  if (_priceLabelText && _priceLabelText->text.empty() && IAPManager::IsInstantiated() &&
      IAPManager::Instance().IsStoreInitialized)
    ShowPrice();
}

void NoAdsPurchaseHandler::Start() {
  ShowPrice();
  _purchaseReachedStep = app_event::PurchaseReachedStep::PopupOpened;
  _popupOpenedTime = std::chrono::system_clock::now();
  ShowBuyButtons();
}

void NoAdsPurchaseHandler::ShowBuyButtons() {
  const bool on = Ads().GetNoAdsMode();
  if (_buyButton) _buyButton->SetActive(!on);
  if (_disabledBuyButton) _disabledBuyButton->SetActive(on);
}

void NoAdsPurchaseHandler::StartPurchase(app_event::PurchaseTypeOfPopup popupType,
                                         std::function<void()> onSucceed,
                                         std::function<void()> onFail) {
  _popupType = popupType;
  _onSucceed = std::move(onSucceed);
  _onFail = std::move(onFail);
  AppEventManager::Instance().SendAppEventPurchaseFunnelButtonClicked(
      _popupType, 0, DollarPrice(),
      SecondsSince(AppEventManager::m_TempBox.PurchaseFunnelStepElapsedTime),
      StoreProductType::NoAds);
  _purchaseReachedStep = app_event::PurchaseReachedStep::ClickedPurchaseButton;
  platform::Ref<NoAdsPurchaseHandler> self(this);
  // A store that is not ready refuses at once and the screen stays as it was.
  Iap().BuyProduct(
      NoAdsProductStoreIndex,
      [self](const PurchaseRecord& purchase) {
        if (self)
          self->OnPurchaseSucceeded(purchase);
        else
          CreditNoAds();  // the screen went first: the purchase still counts
      },
      [self](PurchaseFailureReason reason) {
        if (self) self->OnPurchaseFailed(reason);
      });
}

void NoAdsPurchaseHandler::OnShopPurchase() {
  StartPurchase(app_event::PurchaseTypeOfPopup::Regual_Coin_Store, {}, {});
}

void NoAdsPurchaseHandler::CreditNoAds() {
  PlayerDataManager& profile = PlayerDataManager::Instance();
  profile.PayCount += 1;
  if (profile.PayCount == 1) {
    profile.EnabledDoubleShopCoin = true;
    UIManager::Instance().ShowDoubleShopCoinAlarm(true);
  }
  profile.SavePayInfo();
  AdsManager::Instance().SetNoAdsMode(true);
}

void NoAdsPurchaseHandler::SendPurchaseEvents(const PurchaseRecord& purchase) {
  _purchaseReachedStep = app_event::PurchaseReachedStep::Purchased;
  AppEventManager& events = AppEventManager::Instance();
  PlayerDataManager& profile = PlayerDataManager::Instance();
  const int gid = CurrentGid();
  const int coins = profile.Coin();
  const float dollars = DollarPrice();
  events.SendAppEventPurchased(gid, coins, coins, 0, dollars, purchase.localPrice,
                               purchase.currencyCode, purchase.productId);
  if (profile.PayCount == 0) events.SendAppEventFirstTimePurchase(gid, coins, coins, 0, dollars, 0);
  events.SendAppEventPurchaseFunnelConversionRate(_popupType,
                                                  app_event::PurchaseReachedStep::Purchased, coins,
                                                  0, dollars, SecondsSince(_popupOpenedTime));
  events.SendAppEventPurchaseFunnelConfirmed(
      _popupType, coins, 0, dollars,
      SecondsSince(AppEventManager::m_TempBox.PurchaseFunnelStepElapsedTime));
}

void NoAdsPurchaseHandler::OnPurchaseSucceeded(const PurchaseRecord& purchase) {
  SendPurchaseEvents(purchase);
  PlayerDataManager& profile = PlayerDataManager::Instance();
  profile.PayCount += 1;
  if (profile.PayCount == 1) {
    profile.EnabledDoubleShopCoin = true;
    UIManager::Instance().ShowDoubleShopCoinAlarm(true);
  }
  profile.SavePayInfo();
  Ads().SetNoAdsMode(true);
  ShowBuyButtons();
  if (auto succeed = _onSucceed) succeed();
}

void NoAdsPurchaseHandler::OnPurchaseFailed(PurchaseFailureReason reason) {
  _purchaseReachedStep = app_event::PurchaseReachedStep::ClickedPurchaseButton;
  if (reason == PurchaseFailureReason::UserCancelled) {
    AppEventManager::Instance().SendAppEventPurchaseFunnelCanceled(
        _popupType, 0, DollarPrice(),
        SecondsSince(AppEventManager::m_TempBox.PurchaseFunnelStepElapsedTime));
  } else {
    PopupManager::Instance().Open(PopupType::PopupInAppPurchaseFailed, {.enableBlocking = true});
  }
  if (auto fail = _onFail) fail();
}

void NoAdsPurchaseHandler::OnPopupClosed() {
  if (_purchaseReachedStep == app_event::PurchaseReachedStep::Purchased) return;
  AppEventManager::Instance().SendAppEventPurchaseFunnelConversionRate(
      _popupType, _purchaseReachedStep, PlayerDataManager::Instance().Coin(), 0, DollarPrice(),
      SecondsSince(_popupOpenedTime));
}

}  // namespace plumvale
