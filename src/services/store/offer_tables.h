#pragma once
// The fixed offers sold for real money: the coin shop's five bundles, the level-clear step sale's
// five packages, the four single-booster packs, the two steps of the seasonal packs and the
// starter pack. The shops show them and the store layer credits them, from these tables alone.

#include <array>

#include "core/analytics/app_event_vocabulary.h"
#include "core/events/season_spin_event_data.h"
#include "core/net/server_tables.h"
#include "level/store_product_type.h"

namespace plumvale {

class OfferTables {
 public:
  static constexpr int BUNDLE_COUNT = 5;
  static constexpr int STEP_PACKAGE_COUNT = 5;

  // Bundle i is sold as CoinPackage_(i+1); its name is the default the shop replaces.
  static const std::array<ShopCoinPackageData, BUNDLE_COUNT>& Bundles();
  // Package i is sold as StepPackage_(i+1).
  static const std::array<ShopCoinPackageData, STEP_PACKAGE_COUNT>& StepPackages();

  // A pack of one in-game booster, in the order of the pack types CandyPack, Hammer, HBomb,
  // VBomb.
  struct BoosterPack {
    StoreProductType product;
    ServerItemIndex item;
    int count;
    // The pack's own price in its events (the catalogue's may differ).
    float priceDollar;
    app_event::PurchaseTypeOfPopup popupKind;
    // The profile flag that records the pack as bought.
    const char* boughtFlag;
  };
  static const std::array<BoosterPack, 4>& BoosterPacks();
  // The pack sold as `product`; none for another product.
  static const BoosterPack* BoosterPackOf(StoreProductType product);

  // What a seasonal pack holds: coins and boosters worth its dollar price at the coin shop's
  // coins per dollar (about 10: 60 coins for $5.99), counted at the booster store's single prices.
  struct SeasonPackContents {
    const char* storeTitle;
    int coins;
    std::array<RewardItemData, 4> boosters;
    float priceDollar;
  };
  // Step 1 ($19.99, BoosterChristmasPack1): 111 coins and one of each booster, 200 coins' worth.
  // Step 2 ($29.99, BoosterChristmasPack2): 160 coins, two hammers, two candy packs and one of
  // each line bomb, 300.
  static const SeasonPackContents& SeasonPack(int step);
  // 1 or 2 for the seasonal pack products, else 0.
  static int SeasonStep(StoreProductType product);

  // A seasonal pack as its season sells it, under the same two products every season.
  struct SeasonPackSale {
    SeasonSpinEvent season;
    int step;
    app_event::PurchaseTypeOfPopup popupKind;
    app_event::CoinPurchasedProductType kind;
    // The profile flag that records the pack as bought.
    const char* boughtFlag;
  };
  // Valentine's steps 1 and 2, then Picnic's, HalloWeen's, BlackFriday's and Christmas's: the
  // order of the seasonal pack types.
  static const std::array<SeasonPackSale, 10>& SeasonPackSales();
  // The pack of `step` (1 or 2) that `season` sells; Christmas's, whose name the products carry,
  // for a season that sells none.
  static const SeasonPackSale& SeasonPackSaleOf(SeasonSpinEvent season, int step);

  static constexpr std::array<ServerItemIndex, 3> STARTER_PACK_ITEMS{
      ServerItemIndex::Coin, ServerItemIndex::BoosterHammer, ServerItemIndex::BoosterCandyPack};
  static constexpr std::array<int, 3> STARTER_PACK_COUNTS{20, 1, 1};
};

}  // namespace plumvale
