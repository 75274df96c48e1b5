#pragma once
// What a completed purchase of coins, a bundle or a pack gives, written once for every shop: the
// coins and items go to the profile, the payment counts towards the double-coin shop, a pack is
// recorded as bought, and the purchase events go out. The shop that sells it says what it
// offered (a CoinOffer), which the store keeps with the purchase; the store layer credits it
// when the store reports it completed, whether the shop still stands, closed or the game
// restarted meanwhile. The shop, if it still stands, only shows it (the coin flight, closing).

#include <optional>
#include <string>
#include <vector>

#include "core/analytics/app_event_vocabulary.h"
#include "core/net/server_tables.h"
#include "level/store_product_type.h"
#include "platform/signal/signal.h"
#include "services/store/i_iap_manager.h"
#include "services/store/offer_tables.h"

namespace plumvale {

class IAPManager;

// One purchase as its shop offered it.
struct CoinOffer {
  StoreProductType product = StoreProductType::Coin1;
  // Added to the balance as bought coins.
  int coins = 0;
  // Given with them (a bundle's boosters, a pack's contents; coins among them are a reward).
  std::vector<RewardItemData> items;
  app_event::ItemEarnedBy itemsEarnedBy = app_event::ItemEarnedBy::Purchased_with_Coins;
  // The offer's own table price: the events report it, not the catalogue's.
  float priceDollar = 0.0f;
  // The offer's place in the events: the row's position counted from 1, or 0 for a bundle.
  int position = 0;
  app_event::CoinPurchasedProductType kind = app_event::CoinPurchasedProductType::Etc;
  // The purchase funnel the purchase completes.
  app_event::PurchaseTypeOfPopup popupKind = app_event::PurchaseTypeOfPopup::Regual_Coin_Store;
  // The player's first payment switches the double-coin shop on (the regular shop, the packs).
  bool firstSwitchesDouble = false;
  // Sold in the double-coin shop: the payment switches it off again.
  bool doubleCoinShop = false;
  // The profile flag that records a pack as bought; empty for coins and bundles.
  std::string boughtPack;

  // All the coins the purchase adds, bought and rewarded.
  int CoinsGiven() const;
};

class CoinCredit {
 public:
  // Whether the double-shop marker shows, whenever a credited payment changed the double-coin
  // flag; the interface hub shows it.
  static inline platform::Signal<void(bool shown)> onDoubleShopMarker;

  // The server coin record `lid`; none when the table lacks it.
  static const PacketDataSpecCoin* FindCoinRecord(int lid);
  // A server coin row: record `lid`'s coins, twice as many in the double-coin shop, at its
  // price; no coins and no price for a record the table lacks.
  static CoinOffer ServerRow(int lid, bool doubleCoin);
  // A fixed bundle or a step-sale package: its coins and items at its own table price.
  static CoinOffer Bundle(const ShopCoinPackageData& data, StoreProductType product);
  // A single-booster pack, or a seasonal pack as its season sells it.
  static CoinOffer BoosterPack(StoreProductType product);
  static CoinOffer SeasonPack(const OfferTables::SeasonPackSale& sale);
  static CoinOffer StarterPack();
  // What `product` gives when the store completes it and no shop said what it offered (its
  // offer was lost with the preferences, or the purchase was made elsewhere): the product's
  // table offer, sold as in the regular shop. None for a product credited elsewhere, and for a
  // coin product whose record the coin table lacks (it is credited once the table has it).
  static std::optional<CoinOffer> StandingOffer(StoreProductType product);

  // The funnel's product kind of a bundle or step-sale product; Etc for any other.
  static app_event::CoinPurchasedProductType BundleKind(StoreProductType product);
  static bool IsStepPackage(StoreProductType product);
  // Whole seconds since the purchase funnel's last step, which the funnel events report.
  static int SecondsSinceFunnelStep();
  // The level id the purchase events carry: the level's while the game scene is current, else -1.
  static int GameSceneLevelId();

  // An offer as the store keeps it with its purchase, and back; none for text that does not
  // read as an offer.
  static std::string Note(const CoinOffer& offer);
  static std::optional<CoinOffer> FromNote(const std::string& note);

  // Coins, the bundles, the step-sale packages, the packs and the starter pack.
  static bool Sells(StoreProductType product);
  // Registers the credit of every product sold here with the catalogue: the offer its shop
  // noted, else its standing offer.
  static void RegisterCredits(IAPManager& store);

  // Credits a completed purchase of `offer` once: coins, items, the payment and its events, a
  // pack's flag, then the profile saved; a step-sale package also moves the step sale on.
  // Returns the coins the player held before.
  static int Credit(const CoinOffer& offer, const Kestrum::Managers::PurchaseRecord& record);

  // One more payment on the profile: the player's first switches the double-coin shop on when
  // `firstSwitchesDouble`, and one in the double-coin shop switches it off again. Returns
  // whether the double-shop marker shows, when the flag was set.
  static std::optional<bool> CountPurchase(bool firstSwitchesDouble, bool inDoubleShop);
};

}  // namespace plumvale
