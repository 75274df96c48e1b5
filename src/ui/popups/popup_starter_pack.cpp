/*
 * Sells the single StarterPack product and reports the visit from opening to closing. A press goes
 * to ShopStore::BuyFor, which answers through OnPurchased or OnPurchaseFailed. A purchase sends
 * its own conversion event and closes the popup, while leaving without one sends it from
 * OnEventClose; purchaseReachedStep tells the two apart.
 */
#include "ui/popups/popup_starter_pack.h"

#include <chrono>

#include "core/analytics/app_event_manager.h"
#include "core/profile/player_data_manager.h"
#include "core/sound/sound_sfx.h"
#include "level/store_product_type.h"
#include "platform/tween/tween.h"
#include "services/store/iap_manager.h"
#include "ui/popups/shop_store.h"
#include "ui/ui_manager.h"

namespace plumvale {

namespace {
using Step = app_event::PurchaseReachedStep;
constexpr auto POPUP_KIND = app_event::PurchaseTypeOfPopup::Starter_Pack_Popup;

int SecondsSince(std::chrono::system_clock::time_point since) {
  return static_cast<int>(
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now() - since)
          .count());
}
}  // namespace

float PopupStarterPack::PriceDollar() const {
  return ShopStore::PriceDollar(StoreProductType::StarterPack);
}

void PopupStarterPack::Start() {
  if (ImageBackBlocking) {
    ImageBackBlocking->color = {0.0f, 0.0f, 0.0f, 0.0f};
    platform::Tweens::Fade(ImageBackBlocking.Get(), 0.5f, 0.5f);
  }
  AppEventManager::m_TempBox.coinCategory = app_event::CoinCategory::Null;
  purchaseReachedStep = Step::PopupOpened;
  Popup::Start();
  UIManager::Instance().SetCoinCurrencyMenuLayer(true);
  if (tmpTextRatedPrice)
    tmpTextRatedPrice->text =
        ShopStore::GetPrettyLocalizedPriceString(StoreProductType::StarterPack);
  // A count of 3 shows as "x3"; a label that is not set is skipped.
  for (std::size_t i = 0; i < tmpTextRewardCount.size(); ++i)
    if (tmpTextRewardCount[i]) tmpTextRewardCount[i]->text = "x" + std::to_string(rewardCount[i]);
  AppEventManager::Instance().SendAppEventPurchaseFunnelPopupShown(POPUP_KIND);
}

// The press is reported before the purchase begins, so the event stands whatever the outcome.
void PopupStarterPack::OnPressButtonBuy() {
  SoundSFX::Play(SFXIndex::ButtonClick);
  AppEventManager::Instance().SendAppEventPurchaseFunnelButtonClicked(
      POPUP_KIND, 0, PriceDollar(),
      SecondsSince(AppEventManager::m_TempBox.PurchaseFunnelStepElapsedTime),
      StoreProductType::StarterPack,
      IAPManager::Instance().GetProductDetails(static_cast<int>(StoreProductType::StarterPack)));
  ShopStore::BuyFor(*this, CoinCredit::StarterPack());
}

// Expects the coins to be in the balance already: with 120 now and 20 given, it reports 100 as the
// amount before. The step must be Purchased before OnEventClose runs, or the conversion would be
// reported twice.
void PopupStarterPack::OnPurchased(const Kestrum::Managers::PurchaseRecord& record) {
  purchaseEvent = record;
  purchaseReachedStep = Step::Purchased;
  const int coinsBefore =
      PlayerDataManager::Instance().Coin() - CoinCredit::StarterPack().CoinsGiven();
  AppEventManager::Instance().SendAppEventPurchaseFunnelConversionRate(
      POPUP_KIND, purchaseReachedStep, coinsBefore, 0, PriceDollar(),
      SecondsSince(PopupOpenDateTime));
  OnEventClose();
}

// A cancel keeps the popup open for another try and records that the button was pressed, which a
// later close reports. Other failures open the failure popup and leave the step unchanged.
void PopupStarterPack::OnPurchaseFailed(Kestrum::Managers::PurchaseFailureReason reason) {
  if (reason == Kestrum::Managers::PurchaseFailureReason::UserCancelled) {
    AppEventManager::Instance().SendAppEventPurchaseFunnelCanceled(
        POPUP_KIND, 0, PriceDollar(),
        SecondsSince(AppEventManager::m_TempBox.PurchaseFunnelStepElapsedTime));
    purchaseReachedStep = Step::ClickedPurchaseButton;
    return;
  }
  ShopStore::OpenPurchaseFailed();
}

void PopupStarterPack::OnEventClose() {
  // Taken before the close: a second close (a late callback, the back key) runs nothing.
  std::function<void()> after = std::move(ActionCloseEvent);
  // A moved-from std::function may still hold something, so it is emptied explicitly.
  ActionCloseEvent = nullptr;
  Popup::OnEventClose();
  UIManager::Instance().SetCoinCurrencyMenuLayer(false);
  if (purchaseReachedStep != Step::Purchased)
    AppEventManager::Instance().SendAppEventPurchaseFunnelConversionRate(
        POPUP_KIND, purchaseReachedStep, PlayerDataManager::Instance().Coin(), 0, PriceDollar(),
        SecondsSince(PopupOpenDateTime));
  // Runs last, from the local copy, so the callback starts after the closing work and event are
  // done.
  if (after) after();
}

}  // namespace plumvale
