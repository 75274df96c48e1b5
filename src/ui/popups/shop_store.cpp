#include "ui/popups/shop_store.h"

#include <cstdio>

#include "core/scenes/scene_control_manager.h"
#include "level/map_data.h"
#include "services/store/iap_manager.h"
#include "ui/popup_manager.h"
#include "ui/popups/popup_reward_items.h"
#include "ui/ui_manager.h"

namespace plumvale {

namespace {
void ShowDoubleShopMarker(std::optional<bool> show) {
  if (show) UIManager::Instance().ShowDoubleShopCoinAlarm(*show);
}
}  // namespace

bool ShopStore::IsStoreInitialized() { return IAPManager::Instance().IsStoreInitialized; }

Kestrum::Managers::ProductDetails ShopStore::Details(StoreProductType product) {
  if (!IsStoreInitialized()) return {};
  return IAPManager::Instance().GetProductDetails(static_cast<int>(product));
}

std::string ShopStore::GetPrettyLocalizedPriceString(StoreProductType product) {
  const auto details = Details(product);
  if (!details.storeProductId) return {};
  const std::string currency = details.currencyCode.value_or("USD");
  char amount[32];
  std::snprintf(amount, sizeof amount, "%.2f", details.localPrice);
  if (currency == "USD") return std::string("$") + amount;
  return currency + " " + amount;
}

bool ShopStore::AvailableToPurchaseProduct(StoreProductType product) {
  return Details(product).storeProductId.has_value();
}

bool ShopStore::BuyProduct(StoreProductType product, Kestrum::Managers::PurchaseSucceeded onSuccess,
                           Kestrum::Managers::PurchaseFailed onFailure) {
  return IAPManager::Instance().BuyProduct(static_cast<int>(product), std::move(onSuccess),
                                           std::move(onFailure));
}

void ShopStore::ShowPurchaseLoading() { UIManager::Instance().ShowLoading(); }

float ShopStore::PriceDollar(StoreProductType product) {
  const auto& prices = IAPManager::Instance().PricesInDollars();
  const auto index = static_cast<std::size_t>(product);
  return index < prices.size() ? prices[index] : 0.0f;
}

int ShopStore::GameSceneLevelId() {
  const bool inGame = SceneControlManager::IsInstantiated() &&
                      SceneControlManager::Instance().CurrentSceneType == SceneType::Game;
  return inGame ? LevelIdOrNone() : -1;
}

int ShopStore::LevelIdOrNone() { return MapData::main ? MapData::main->gid : -1; }

Popup* ShopStore::OpenRewardItems(ServerItemIndex item, int count, bool doubleByAd) {
  Popup* popup = PopupManager::Instance().Open(
      PopupType::PopupRewardItems, {.enableOverlapPopup = true, .enableBlocking = true});
  if (auto* reward = dynamic_cast<PopupRewardItems*>(popup))
    reward->SetData(item, count, doubleByAd);
  return popup;
}

void ShopStore::OpenPurchaseFailed() {
  PopupManager::Instance().Open(PopupType::PopupInAppPurchaseFailed, {.enableBlocking = true});
}

void ShopStore::CountPurchase(bool firstSwitchesDouble, bool inDoubleShop) {
  ShowDoubleShopMarker(CoinCredit::CountPurchase(firstSwitchesDouble, inDoubleShop));
}

CoinCreditResult ShopStore::Credit(CoinOffer offer,
                                   const Kestrum::Managers::PurchaseRecord& record) {
  offer.gid = GameSceneLevelId();
  const CoinCreditResult credited = CoinCredit::Credit(offer, record);
  ShowDoubleShopMarker(credited.doubleShopMarker);
  return credited;
}

}  // namespace plumvale
