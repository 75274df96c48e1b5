/*
 * Stands between the shop screens and IAPManager, keeping no state of its own. Price text and
 * availability both go through the product details, which are empty until the store is ready, so
 * both read as "not for sale" until then. A purchase ties the store's answer to the wait overlay
 * of the screen that asked, and the remaining calls open the popups that follow.
 */
#include "ui/popups/shop_store.h"

#include <cstdio>
#include <memory>

#include "level/map_data.h"
#include "services/store/iap_manager.h"
#include "ui/popup_manager.h"
#include "ui/popups/popup_reward_items.h"
#include "ui/popups/purchase_wait.h"
#include "ui/ui_manager.h"

namespace plumvale {

bool ShopStore::IsStoreInitialized() { return IAPManager::Instance().IsStoreInitialized; }

Kestrum::Managers::ProductDetails ShopStore::Details(StoreProductType product) {
  if (!IsStoreInitialized()) return {};
  return IAPManager::Instance().GetProductDetails(static_cast<int>(product));
}

std::string ShopStore::GetPrettyLocalizedPriceString(StoreProductType product) {
  const auto details = Details(product);
  if (!details.storeProductId) return {};
  // A product without a currency code is priced as US dollars.
  const std::string currency = details.currencyCode.value_or("USD");
  char amount[32];
  std::snprintf(amount, sizeof amount, "%.2f", details.localPrice);
  if (currency == "USD") return std::string("$") + amount;
  return currency + " " + amount;
}

bool ShopStore::AvailableToPurchaseProduct(StoreProductType product) {
  return Details(product).storeProductId.has_value();
}

bool ShopStore::Buy(platform::GameObject& asker, const CoinOffer& offer,
                    Kestrum::Managers::PurchaseSucceeded onShown,
                    Kestrum::Managers::PurchaseFailed onFailed) {
  platform::Ref<PurchaseWait> wait(&PurchaseWait::Of(asker));
  // A store may answer inside the call: the overlay then never goes up.
  auto answered = std::make_shared<bool>(false);
  // Ends the wait; true when the screen still stands to show the answer.
  auto done = [wait, answered] {
    *answered = true;
    // When the wait object is gone, neither of the screen's callbacks runs.
    if (!wait) return false;
    wait->End();
    return wait->Stands();
  };
  const bool started = IAPManager::Instance().BuyProduct(
      static_cast<int>(offer.product), CoinCredit::Note(offer),
      [done, onShown = std::move(onShown)](const Kestrum::Managers::PurchaseRecord& record) {
        if (done() && onShown) onShown(record);
      },
      [done, onFailed = std::move(onFailed)](Kestrum::Managers::PurchaseFailureReason reason) {
        if (done() && onFailed) onFailed(reason);
      });
  // `answered` is shared with both callbacks, so an answer given inside BuyProduct is seen here.
  // Showing the overlay then would leave it up, since its End has already run.
  if (started && !*answered && wait) wait->Show();
  return started;
}

float ShopStore::PriceDollar(StoreProductType product) {
  const auto& prices = IAPManager::Instance().PricesInDollars();
  const auto index = static_cast<std::size_t>(product);
  // A product past the end of the price table costs 0 rather than reading outside it.
  return index < prices.size() ? prices[index] : 0.0f;
}

int ShopStore::LevelIdOrNone() { return MapData::main ? MapData::main->gid : -1; }

Popup* ShopStore::OpenRewardItems(ServerItemIndex item, int count, bool doubleByAd) {
  Popup* popup = PopupManager::Instance().Open(
      PopupType::PopupRewardItems, {.enableOverlapPopup = true, .enableBlocking = true});
  // Data is set only on a PopupRewardItems; any other result, null included, goes back to the
  // caller untouched.
  if (auto* reward = dynamic_cast<PopupRewardItems*>(popup))
    reward->SetData(item, count, doubleByAd);
  return popup;
}

void ShopStore::OpenPurchaseFailed() {
  PopupManager::Instance().Open(PopupType::PopupInAppPurchaseFailed, {.enableBlocking = true});
}

}  // namespace plumvale
