#pragma once
// What the level flow asks of the advertising and the store, in one place: rewarded adverts,
// interstitials, the extra-moves product and the store's state. Each operation goes to the ads
// manager or the store catalogue unless a replacement is set (headless runs script them).

#include <functional>
#include <string>

#include "core/analytics/app_event_vocabulary.h"
#include "level/store_product_type.h"
#include "platform/signal/seam.h"
#include "services/store/i_iap_manager.h"

namespace plumvale {

class LevelOffers {
 public:
  using RewardedDone = std::function<void(bool earned)>;
  using AdAccessedBy = app_event::AdAccessedBy;

  // Shows a rewarded advert. False when none is ready: the ads manager shows its toast and no
  // answer will come, so the caller must not wait for one.
  static bool ShowRewarded(AdAccessedBy by, RewardedDone done);
  // An interstitial; the continuation runs whether or not one is shown.
  static void ShowInterstitial(AdAccessedBy by, std::function<void()> then, bool force);
  // Interstitial pacing: a level was cleared.
  static void GameCleared();
  static bool StoreReady();
  static bool ProductAvailable(StoreProductType product);
  // Starts a purchase; false when it could not start (neither handler will run).
  static bool BuyProduct(StoreProductType product, Kestrum::Managers::PurchaseSucceeded ok,
                         Kestrum::Managers::PurchaseFailed failed);
  static std::string PrettyPrice(StoreProductType product);
  static float DollarPrice(StoreProductType product);

  // What headless runs and tests script in place of the real services.
  static inline platform::Seam<bool(AdAccessedBy, RewardedDone)> rewarded;
  static inline platform::Seam<void(AdAccessedBy, std::function<void()>, bool)> interstitial;
  static inline platform::Seam<bool(StoreProductType, Kestrum::Managers::PurchaseSucceeded,
                                    Kestrum::Managers::PurchaseFailed)>
      buy;
  static inline platform::Seam<bool()> storeReady;

  static inline int gameClearedCount = 0;
};

}  // namespace plumvale
