/*
 * Passes the level flow's advert and purchase requests to the ads manager or the store, unless a
 * scripted replacement is set, which then takes the call and its callbacks instead. The price
 * lookups read the store's price table directly and have no replacement of their own.
 */
#include "ui/popups/level_offers.h"

#include <cstdio>

#include "services/ads/ads_manager.h"
#include "services/store/iap_manager.h"

namespace plumvale {

bool LevelOffers::ShowRewarded(AdAccessedBy by, RewardedDone done) {
  if (rewarded.Replaced()) return rewarded(by, std::move(done));
  AdsManager& ads = AdsManager::Instance();
  // Read before the call, so nothing ShowRewardedAd does to the source can change the answer.
  const bool answers = static_cast<bool>(ads.rewardedSource);
  ads.ShowRewardedAd(by, std::move(done));
  return answers;
}

void LevelOffers::ShowInterstitial(AdAccessedBy by, std::function<void()> then, bool force) {
  if (interstitial.Replaced()) {
    interstitial(by, std::move(then), force);
    return;
  }
  AdsManager::Instance().ShowInterstitialAd(by, std::move(then), force);
}

void LevelOffers::GameCleared() { ++gameClearedCount; }

bool LevelOffers::StoreReady() {
  if (storeReady.Replaced()) return storeReady();
  return IAPManager::Instance().IsStoreInitialized;
}

bool LevelOffers::ProductAvailable(StoreProductType /*product*/) {
  // A scripted buy makes products available even while the store is not ready.
  return StoreReady() || buy.Replaced();
}

bool LevelOffers::BuyProduct(StoreProductType product, Kestrum::Managers::PurchaseSucceeded ok,
                             Kestrum::Managers::PurchaseFailed failed) {
  if (buy.Replaced()) return buy(product, std::move(ok), std::move(failed));
  return IAPManager::Instance().BuyProduct(static_cast<int>(product), std::move(ok),
                                           std::move(failed));
}

float LevelOffers::DollarPrice(StoreProductType product) {
  const auto& prices = IAPManager::Instance().PricesInDollars();
  const auto i = static_cast<size_t>(product);
  // A product beyond the price table costs 0, which PrettyPrice shows as "$0.00".
  return i < prices.size() ? prices[i] : 0.0f;
}

std::string LevelOffers::PrettyPrice(StoreProductType product) {
  char text[32];
  std::snprintf(text, sizeof text, "$%.2f", static_cast<double>(DollarPrice(product)));
  return text;
}

}  // namespace plumvale
