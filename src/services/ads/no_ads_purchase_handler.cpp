/*
 * Runs a no-ads purchase from the button click to the credit and reports the steps of its funnel.
 * StartPurchase reports the click, then asks the store; the outcome returns through
 * OnPurchaseSucceeded or OnPurchaseFailed, and OnPopupClosed reports how far an unfinished visit
 * got. The credit is a static step apart from the screen, so it works after the screen is gone.
 * The step reached and the opening time, both set in Start, feed the closing report.
 */
#include "services/ads/no_ads_purchase_handler.h"

#include "core/analytics/app_event_manager.h"
#include "core/debug/debug.h"
#include "core/profile/player_data_manager.h"
#include "services/ads/ads_manager.h"
#include "services/store/coin_credit.h"
#include "services/store/iap_manager.h"

namespace plumvale {

using Kestrum::Managers::PurchaseFailureReason;
using Kestrum::Managers::PurchaseRecord;

namespace {
// Whole seconds, with the fraction dropped: 2.9 seconds gives 2. It reads the wall clock, so a
// clock change while the screen is open shifts the result.
int SecondsSince(std::chrono::system_clock::time_point since) {
  return static_cast<int>(
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now() - since)
          .count());
}

// Despite its name the shared field holds a point in time, not a duration; the elapsed seconds are
// worked out from it here.
int SecondsSinceFunnelStep() {
  return SecondsSince(AppEventManager::m_TempBox.PurchaseFunnelStepElapsedTime);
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

// The price table has to cover index 23.
float NoAdsPurchaseHandler::DollarPrice() {
  return IAPManager::Instance().PricesInDollars()[static_cast<std::size_t>(NoAdsProductStoreIndex)];
}

void NoAdsPurchaseHandler::ShowPrice() {
  if (!_priceLabelText) return;
  _priceLabelText->text = IAPManager::GetPrettyLocalizedPriceString(
      IAPManager::Instance().GetProductPrice(NoAdsProductStoreIndex));
}

// Tries only while the label is blank, so a price once written is not fetched again every frame.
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
  // Sent before the store is asked, so a click counts even when the store then refuses.
  AppEventManager::Instance().SendAppEventPurchaseFunnelButtonClicked(
      _popupType, 0, DollarPrice(), SecondsSinceFunnelStep(), StoreProductType::NoAds,
      IAPManager::Instance().GetProductDetails(static_cast<int>(StoreProductType::NoAds)));
  _purchaseReachedStep = app_event::PurchaseReachedStep::ClickedPurchaseButton;
  // The store may answer after the screen is destroyed. The reference is tested in each callback,
  // so a late answer skips the screen.
  platform::Ref<NoAdsPurchaseHandler> self(this);
  // The store layer credits the purchase whatever becomes of this screen; the screen shows it.
  auto shown = [self](const PurchaseRecord& purchase) {
    if (self) self->OnPurchaseSucceeded(purchase);
  };
  auto failed = [self](PurchaseFailureReason reason) {
    if (self) self->OnPurchaseFailed(reason);
  };
  // The popup type travels as its number in text, and CreditNoAds turns it back: a type with value
  // 3 goes out as "3" and is read as 3.
  const std::string note = std::to_string(static_cast<int>(_popupType));
  // A store that is not ready refuses at once and the screen stays as it was.
  if (auto* catalogue = dynamic_cast<IAPManager*>(&Iap())) {
    catalogue->BuyProduct(NoAdsProductStoreIndex, note, std::move(shown), std::move(failed));
    return;
  }
  // Another store knows no standing credit: its success is the credit.
  Iap().BuyProduct(
      NoAdsProductStoreIndex,
      [note, shown](const PurchaseRecord& purchase) {
        // The credit comes first because the screen then picks its button from the no-ads mode
        // that the credit switches on. It needs no live screen, while the second call does nothing
        // without one.
        CreditNoAds(purchase, note);
        shown(purchase);
      },
      std::move(failed));
}

void NoAdsPurchaseHandler::OnShopPurchase() {
  StartPurchase(app_event::PurchaseTypeOfPopup::Regual_Coin_Store, {}, {});
}

void NoAdsPurchaseHandler::CreditNoAds(const PurchaseRecord& purchase,
                                       const std::string& offerNote) {
  auto popupType = app_event::PurchaseTypeOfPopup::Regual_Coin_Store;
  // An empty note keeps the coin shop type. One that is not a number, or is too large for an int,
  // makes the parse throw and keeps it too, so a bad note does not stop the credit.
  try {
    if (!offerNote.empty())
      popupType = static_cast<app_event::PurchaseTypeOfPopup>(std::stoi(offerNote));
  } catch (const std::exception&) {
    Debug::LogWarning("[IAP] the no-ads offer note \"" + offerNote + "\" does not read");
  }
  PlayerDataManager& profile = PlayerDataManager::Instance();
  AppEventManager& events = AppEventManager::Instance();
  // Nothing here changes the coin balance, so one reading serves the events below.
  const int gid = CoinCredit::GameSceneLevelId();
  const int coins = profile.Coin();
  const float dollars = DollarPrice();
  events.SendAppEventPurchased(gid, coins, coins, 0, dollars, purchase.localPrice,
                               purchase.currencyCode, purchase.productId);
  // Has to come before the payment count is raised, as zero is what marks a first payment.
  if (profile.PayCount == 0) events.SendAppEventFirstTimePurchase(gid, coins, coins, 0, dollars, 0);
  events.SendAppEventPurchaseFunnelConfirmed(popupType, coins, 0, dollars,
                                             SecondsSinceFunnelStep());
  profile.PayCount += 1;
  // Going from 0 to 1 switches on the double coin shop; going from 1 to 2 leaves it alone. The
  // save follows so that it runs with both values updated.
  if (profile.PayCount == 1) {
    profile.EnabledDoubleShopCoin = true;
    onDoubleShopCoinStarted();
  }
  profile.SavePayInfo();
  // Also stores the mode in the profile and hides the banner.
  AdsManager::Instance().SetNoAdsMode(true);
}

// Only reports and redraws; the credit is made elsewhere and has to be done by now for the
// disabled button to appear.
void NoAdsPurchaseHandler::OnPurchaseSucceeded(const PurchaseRecord&) {
  _purchaseReachedStep = app_event::PurchaseReachedStep::Purchased;
  AppEventManager::Instance().SendAppEventPurchaseFunnelConversionRate(
      _popupType, _purchaseReachedStep, PlayerDataManager::Instance().Coin(), 0, DollarPrice(),
      SecondsSince(_popupOpenedTime));
  ShowBuyButtons();
  // Runs a copy, so a callback that starts another purchase can replace the stored one without
  // destroying the function still running.
  if (auto succeed = _onSucceed) succeed();
}

// A cancelled purchase sends its own event and opens no notice; any other reason raises the
// notice. Either way the step stays at the click, which OnPopupClosed then reports.
void NoAdsPurchaseHandler::OnPurchaseFailed(PurchaseFailureReason reason) {
  _purchaseReachedStep = app_event::PurchaseReachedStep::ClickedPurchaseButton;
  if (reason == PurchaseFailureReason::UserCancelled) {
    AppEventManager::Instance().SendAppEventPurchaseFunnelCanceled(_popupType, 0, DollarPrice(),
                                                                   SecondsSinceFunnelStep());
  } else {
    onPurchaseFailedNotice();
  }
  if (auto fail = _onFail) fail();
}

void NoAdsPurchaseHandler::OnPopupClosed() {
  // A completed purchase has already sent its conversion event, so closing afterwards must not
  // send a second one.
  if (_purchaseReachedStep == app_event::PurchaseReachedStep::Purchased) return;
  AppEventManager::Instance().SendAppEventPurchaseFunnelConversionRate(
      _popupType, _purchaseReachedStep, PlayerDataManager::Instance().Coin(), 0, DollarPrice(),
      SecondsSince(_popupOpenedTime));
}

}  // namespace plumvale
