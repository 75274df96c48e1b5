#pragma once
// What a completed coin purchase gives, written once for the coin shop's server rows, its
// bundles and the step sale that shows a bundle alone: the coins and items go to the profile, the
// payment counts towards the double-coin shop, and the purchase events go out. The shop that
// sold it says what it offered (a CoinOffer) and shows the result: the coin flight and the
// double-shop marker are the screen's.

#include <optional>
#include <vector>

#include "core/analytics/app_event_vocabulary.h"
#include "core/net/server_tables.h"
#include "level/store_product_type.h"
#include "services/store/i_iap_manager.h"

namespace plumvale {

// One coin purchase as its shop offered it.
struct CoinOffer {
  StoreProductType product = StoreProductType::Coin1;
  int coins = 0;
  // Given with the coins (a bundle's boosters); owned by the offer's table.
  const std::vector<RewardItemData>* items = nullptr;
  // The offer's own table price: the events report it, not the catalogue's.
  float priceDollar = 0.0f;
  // The offer's place in the events: the row's position counted from 1, or 0 for a bundle.
  int position = 0;
  app_event::CoinPurchasedProductType kind = app_event::CoinPurchasedProductType::Etc;
  // The purchase funnel the purchase completes.
  app_event::PurchaseTypeOfPopup popupKind = app_event::PurchaseTypeOfPopup::Regual_Coin_Store;
  // Sold in the regular shop: the player's first payment switches the double-coin shop on.
  bool regularShop = false;
  // Sold in the double-coin shop: the payment switches it off again.
  bool doubleCoinShop = false;
  // The level id the events carry, -1 outside a level.
  int gid = -1;
};

struct CoinCreditResult {
  int coinsBefore = 0;
  // Whether the double-shop marker shows, when the payment set the double-coin flag.
  std::optional<bool> doubleShopMarker;
};

class CoinCredit {
 public:
  // The server coin record `lid`; none when the table lacks it.
  static const PacketDataSpecCoin* FindCoinRecord(int lid);
  // A server coin row: record `lid`'s coins, twice as many in the double-coin shop, at its
  // price; no coins and no price for a record the table lacks.
  static CoinOffer ServerRow(int lid, bool doubleCoin);
  // A fixed bundle or a step-sale package: its coins and items at its own table price.
  static CoinOffer Bundle(const ShopCoinPackageData& data, StoreProductType product);
  // The funnel's product kind of a bundle or step-sale product; Etc for any other.
  static app_event::CoinPurchasedProductType BundleKind(StoreProductType product);
  static bool IsStepPackage(StoreProductType product);
  // Whole seconds since the purchase funnel's last step, which the funnel events report.
  static int SecondsSinceFunnelStep();

  // Credits a completed purchase of `offer` once: coins, items, the payment and its events,
  // then the profile saved; a step-sale package also moves the step sale on.
  static CoinCreditResult Credit(const CoinOffer& offer,
                                 const Kestrum::Managers::PurchaseRecord& record);

  // One more payment on the profile: the player's first switches the double-coin shop on when
  // `firstSwitchesDouble`, and one in the double-coin shop switches it off again. Returns
  // whether the double-shop marker shows, when the flag was set.
  static std::optional<bool> CountPurchase(bool firstSwitchesDouble, bool inDoubleShop);
};

}  // namespace plumvale
