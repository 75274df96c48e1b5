#pragma once
// What the shops ask of the store catalogue and of the level in play, in one place: the price
// text and availability of a product, the purchase, the reward popup that shows what was won, and
// the level id that the purchase events carry.

#include <functional>
#include <string>

#include "core/net/server_tables.h"
#include "level/store_product_type.h"
#include "platform/runtime/object.h"
#include "services/store/coin_credit.h"
#include "services/store/i_iap_manager.h"

namespace plumvale {

class Popup;

class ShopStore {
 public:
  static bool IsStoreInitialized();
  // The store's local price ("$4.99", "EUR 4.99"); empty while the store is not ready.
  static std::string GetPrettyLocalizedPriceString(StoreProductType product);
  // A product the store does not list cannot be bought.
  static bool AvailableToPurchaseProduct(StoreProductType product);
  static Kestrum::Managers::ProductDetails Details(StoreProductType product);
  // False when the store refused at once (not ready): neither action runs.
  static bool BuyProduct(StoreProductType product, Kestrum::Managers::PurchaseSucceeded onSuccess,
                         Kestrum::Managers::PurchaseFailed onFailure);
  static float PriceDollar(StoreProductType product);
  // Buys product for a shop's row or popup: its OnPurchased / OnPurchaseFailed answer while it is
  // alive, and the loading overlay covers the purchase once the store has taken it.
  template <class Buyer>
  static bool BuyFor(Buyer& buyer, StoreProductType product) {
    platform::Ref<Buyer> self(&buyer);
    const bool started = BuyProduct(
        product,
        [self](const Kestrum::Managers::PurchaseRecord& record) {
          if (self) self->OnPurchased(record);
        },
        [self](Kestrum::Managers::PurchaseFailureReason reason) {
          if (self) self->OnPurchaseFailed(reason);
        });
    if (started) ShowPurchaseLoading();
    return started;
  }
  static void ShowPurchaseLoading();

  // The level id while the game scene is current, else -1.
  static int GameSceneLevelId();
  // The level id while a level record exists, else -1.
  static int LevelIdOrNone();

  // Opens the reward popup over the current one showing `count` of `item`; `doubleByAd` offers
  // doubling by a rewarded advert.
  static Popup* OpenRewardItems(ServerItemIndex item, int count, bool doubleByAd);

  // A failed purchase: the player's cancel is told apart from any other reason, which opens the
  // purchase-failed notice.
  static void OpenPurchaseFailed();

  // A completed real-money purchase: one more payment on the profile; the player's first switches
  // on the double-coin shop when `firstSwitchesDouble`, and one in the double-coin shop switches
  // it off again. Shows or hides the double-shop marker to match.
  static void CountPurchase(bool firstSwitchesDouble, bool inDoubleShop);
  // A completed coin purchase credited (CoinCredit) with the level id of the game scene, and the
  // double-shop marker shown to match.
  static CoinCreditResult Credit(CoinOffer offer, const Kestrum::Managers::PurchaseRecord& record);
};

}  // namespace plumvale
