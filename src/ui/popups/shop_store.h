#pragma once
// What the shops ask of the store catalogue and of the level in play, in one place: the price
// text and availability of a product, the purchase and its loading overlay, the reward popup that
// shows what was won, and the level id that a coin spend carries.

#include <functional>
#include <string>

#include "core/net/server_tables.h"
#include "level/store_product_type.h"
#include "platform/runtime/game_object.h"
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
  static float PriceDollar(StoreProductType product);
  // Buys what `offer` holds for the screen on `asker`: the store layer credits it when the store
  // completes it, whatever becomes of the screen; then `onShown` (the screen's, if it still
  // stands) shows it. The loading overlay covers the purchase while the store has it and the
  // screen stands. False when the store refused at once: nothing runs.
  static bool Buy(platform::GameObject& asker, const CoinOffer& offer,
                  Kestrum::Managers::PurchaseSucceeded onShown,
                  Kestrum::Managers::PurchaseFailed onFailed);
  // Buy for a shop's row or popup, whose OnPurchased / OnPurchaseFailed answer while it lives.
  template <class Buyer>
  static bool BuyFor(Buyer& buyer, const CoinOffer& offer) {
    platform::Ref<Buyer> self(&buyer);
    return Buy(
        *buyer.GetGameObject(), offer,
        [self](const Kestrum::Managers::PurchaseRecord& record) {
          if (self) self->OnPurchased(record);
        },
        [self](Kestrum::Managers::PurchaseFailureReason reason) {
          if (self) self->OnPurchaseFailed(reason);
        });
  }

  // The level id while a level record exists, else -1.
  static int LevelIdOrNone();

  // Opens the reward popup over the current one showing `count` of `item`; `doubleByAd` offers
  // doubling by a rewarded advert.
  static Popup* OpenRewardItems(ServerItemIndex item, int count, bool doubleByAd);

  // A failed purchase: the player's cancel is told apart from any other reason, which opens the
  // purchase-failed notice.
  static void OpenPurchaseFailed();
};

}  // namespace plumvale
