/*
 * Turns a store product into an offer, keeps the offer as text, and pays it out to the profile
 * when the purchase completes. The builder functions fill a CoinOffer from the server's coin table
 * or OfferTables, and Note and FromNote carry it through the store layer's preferences as JSON.
 * RegisterCredits gives the store one callback per product sold here: it takes the kept offer if
 * it reads, falls back to StandingOffer, and hands the result to Credit. Credit changes the
 * profile singleton, sends the events and lets CountPurchase decide about the double-coin shop.
 */
#include "services/store/coin_credit.h"

#include <chrono>

#include <nlohmann/json.hpp>

#include "core/analytics/app_event_manager.h"
#include "core/debug/debug.h"
#include "core/events/season_spin_event_data.h"
#include "core/net/server_data_table.h"
#include "core/profile/player_data_manager.h"
#include "core/scenes/scene_control_manager.h"
#include "level/map_data.h"
#include "services/store/iap_manager.h"
#include "services/store/offer_tables.h"

namespace plumvale {

namespace {
using Kestrum::Managers::PurchaseRecord;
using ProductKind = app_event::CoinPurchasedProductType;
using PopupKind = app_event::PurchaseTypeOfPopup;

// A store that is not initialised yields default details, so Credit can still send its events
// without waiting for the store.
Kestrum::Managers::ProductDetails StoreDetails(StoreProductType product) {
  IAPManager& store = IAPManager::Instance();
  if (!store.IsStoreInitialized) return {};
  return store.GetProductDetails(static_cast<int>(product));
}

// Inclusive at both ends. It depends on the products of a range being numbered one after another
// in StoreProductType, so a value inserted into a run would change what is sold as what.
bool Between(StoreProductType product, StoreProductType first, StoreProductType last) {
  return product >= first && product <= last;
}

// Counts from zero: Coin1 against Coin1 gives 0 and Coin3 gives 2, which is the index into the
// matching offer table.
int Offset(StoreProductType product, StoreProductType first) {
  return static_cast<int>(product) - static_cast<int>(first);
}

// The coin record of the coin table's place `k`, which the catalogue's Coin(k+1) sells.
const PacketDataSpecCoin* CoinRecordAtPlace(int k) {
  // Counts entries in the table's own iteration order and ignores their lids: k = 1 is the second
  // entry visited, whatever its lid.
  int place = 0;
  for (const auto& [lid, record] : ServerDataTable::Instance().m_dicTableCoin)
    if (place++ == k) return &record;
  // Reached when the table has k entries or fewer, an empty table included.
  return nullptr;
}
}  // namespace

// An offer may carry coins in both places, and a season pack carries them among the items alone.
// With coins = 500 and items holding 200 coins and 3 boosters, the result is 700.
int CoinOffer::CoinsGiven() const {
  int given = coins;
  for (const RewardItemData& item : items)
    if (item.item_index == ServerItemIndex::Coin) given += item.value;
  return given;
}

// The pointer leads into the table itself, so use it at once rather than keeping it across a
// change of the table.
const PacketDataSpecCoin* CoinCredit::FindCoinRecord(int lid) {
  const auto& table = ServerDataTable::Instance().m_dicTableCoin;
  const auto it = table.find(lid);
  return it == table.end() ? nullptr : &it->second;
}

// Product, position and the shop flags stay at their defaults here; the caller fills them in, as
// StandingOffer does.
CoinOffer CoinCredit::ServerRow(int lid, bool doubleCoin) {
  CoinOffer offer;
  offer.kind = doubleCoin ? ProductKind::Double_Coin_Pack : ProductKind::Regular_Coin_Pack;
  if (const PacketDataSpecCoin* record = FindCoinRecord(lid)) {
    // The doubling touches the coins and not the price: a record of 1000 coins at 4.99 becomes
    // 2000 coins at 4.99.
    offer.coins = record->coin * (doubleCoin ? 2 : 1);
    offer.priceDollar = record->price;
  }
  return offer;
}

CoinOffer CoinCredit::Bundle(const ShopCoinPackageData& data, StoreProductType product) {
  CoinOffer offer;
  offer.product = product;
  offer.coins = data.coinValue;
  // A bundle without an item list gives coins alone. The list is copied, so the offer does not
  // depend on the table afterwards.
  if (data.listRewardItemDatas != nullptr) offer.items = *data.listRewardItemDatas;
  offer.priceDollar = data.priceDollar;
  offer.kind = BundleKind(product);
  return offer;
}

CoinOffer CoinCredit::BoosterPack(StoreProductType product) {
  CoinOffer offer;
  offer.product = product;
  offer.itemsEarnedBy = app_event::ItemEarnedBy::Package_Product;
  offer.kind = ProductKind::Regular_Coin_Pack;  // the single packs name no kind of their own
  offer.firstSwitchesDouble = true;
  // StandingOffer makes the same lookup before calling. For a product that is no booster pack the
  // offer would keep no items, no price and no bought flag.
  if (const OfferTables::BoosterPack* pack = OfferTables::BoosterPackOf(product)) {
    offer.items = {{pack->item, pack->count}};
    offer.priceDollar = pack->priceDollar;
    offer.popupKind = pack->popupKind;
    offer.boughtPack = pack->boughtFlag;
  }
  return offer;
}

CoinOffer CoinCredit::SeasonPack(const OfferTables::SeasonPackSale& sale) {
  const OfferTables::SeasonPackContents& contents = OfferTables::SeasonPack(sale.step);
  CoinOffer offer;
  // Step 2 selects the second pack; every other step value falls to the first.
  offer.product = sale.step == 2 ? StoreProductType::BoosterChristmasPack2
                                 : StoreProductType::BoosterChristmasPack1;
  // The pack's coins travel as an item and offer.coins stays 0, so Credit pays them through
  // RewardServerItem under itemsEarnedBy rather than as bought coins.
  offer.items.emplace_back(ServerItemIndex::Coin, contents.coins);
  offer.items.insert(offer.items.end(), contents.boosters.begin(), contents.boosters.end());
  offer.itemsEarnedBy = app_event::ItemEarnedBy::Package_Product;
  offer.priceDollar = contents.priceDollar;
  offer.kind = sale.kind;
  offer.popupKind = sale.popupKind;
  offer.firstSwitchesDouble = true;
  offer.boughtPack = sale.boughtFlag;
  return offer;
}

CoinOffer CoinCredit::StarterPack() {
  CoinOffer offer;
  offer.product = StoreProductType::StarterPack;
  // The two tables are parallel: item i is given count i, so they must be kept equally long and in
  // the same order.
  for (std::size_t i = 0; i < OfferTables::STARTER_PACK_ITEMS.size(); ++i)
    offer.items.emplace_back(OfferTables::STARTER_PACK_ITEMS[i],
                             OfferTables::STARTER_PACK_COUNTS[i]);
  offer.itemsEarnedBy = app_event::ItemEarnedBy::Package_Product;
  const auto& prices = IAPManager::Instance().PricesInDollars();
  // This price comes from the store's dollar list, indexed by the product's enum value, where the
  // other packs bring theirs from OfferTables.
  offer.priceDollar = prices[static_cast<std::size_t>(StoreProductType::StarterPack)];
  offer.kind = ProductKind::Starter_Pack_1;
  offer.popupKind = PopupKind::Starter_Pack_Popup;
  offer.firstSwitchesDouble = true;
  return offer;
}

// Tries each product family in turn and returns at the first match.
std::optional<CoinOffer> CoinCredit::StandingOffer(StoreProductType product) {
  using P = StoreProductType;
  if (Between(product, P::Coin1, P::Coin5)) {
    // The place counts from 0 and the reported position from 1: Coin3 gives place 2 and position
    // 3.
    const int place = Offset(product, P::Coin1);
    const PacketDataSpecCoin* record = CoinRecordAtPlace(place);
    // Without an offer the registered credit returns false, which makes the store layer keep the
    // purchase and try again later.
    if (record == nullptr) return std::nullopt;
    CoinOffer offer = ServerRow(record->lid, false);
    offer.product = product;
    offer.position = place + 1;
    offer.firstSwitchesDouble = true;
    return offer;
  }
  if (Between(product, P::CoinPackage_1, P::CoinPackage_5)) {
    CoinOffer offer =
        Bundle(OfferTables::Bundles()[static_cast<std::size_t>(Offset(product, P::CoinPackage_1))],
               product);
    offer.firstSwitchesDouble = true;
    return offer;
  }
  // Unlike the coin rows and fixed bundles, these leave firstSwitchesDouble off, so a first
  // payment made here does not open the double-coin shop.
  if (IsStepPackage(product)) {
    CoinOffer offer = Bundle(
        OfferTables::StepPackages()[static_cast<std::size_t>(Offset(product, P::StepPackage_1))],
        product);
    offer.popupKind = PopupKind::StepSalePackage;
    return offer;
  }
  if (OfferTables::BoosterPackOf(product) != nullptr) return BoosterPack(product);
  // Step 0 means the product is no season pack. The season is the one current when the purchase is
  // credited, as no note says which one sold it.
  if (const int step = OfferTables::SeasonStep(product); step != 0)
    return SeasonPack(OfferTables::SeasonPackSaleOf(SeasonSpinEventData::GetCurrentEvent(), step));
  if (product == P::StarterPack) return StarterPack();
  return std::nullopt;
}

ProductKind CoinCredit::BundleKind(StoreProductType product) {
  using P = StoreProductType;
  switch (product) {
    case P::CoinPackage_1:
      return ProductKind::Candy_Bundle;
    case P::CoinPackage_2:
      return ProductKind::Zinnet_Bundle;
    case P::CoinPackage_3:
      return ProductKind::Sweet_Bundle;
    case P::CoinPackage_4:
      return ProductKind::VIP_Bundle;
    case P::CoinPackage_5:
      return ProductKind::VVIP_Bundle;
    case P::StepPackage_1:
      return ProductKind::StepSalePack_1;
    case P::StepPackage_2:
      return ProductKind::StepSalePack_2;
    case P::StepPackage_3:
      return ProductKind::StepSalePack_3;
    case P::StepPackage_4:
      return ProductKind::StepSalePack_4;
    case P::StepPackage_5:
      return ProductKind::StepSalePack_5;
    default:
      return ProductKind::Etc;
  }
}

bool CoinCredit::IsStepPackage(StoreProductType product) {
  return Between(product, StoreProductType::StepPackage_1, StoreProductType::StepPackage_5);
}

// The cast drops the fraction: 7.9 seconds are reported as 7.
int CoinCredit::SecondsSinceFunnelStep() {
  return static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(
                              std::chrono::system_clock::now() -
                              AppEventManager::m_TempBox.PurchaseFunnelStepElapsedTime)
                              .count());
}

int CoinCredit::GameSceneLevelId() {
  // IsInstantiated is tested first, so a purchase credited before a scene manager exists gets -1
  // without calling Instance().
  const bool inGame = SceneControlManager::IsInstantiated() &&
                      SceneControlManager::Instance().CurrentSceneType == SceneType::Game;
  return inGame && MapData::main ? MapData::main->gid : -1;
}

std::string CoinCredit::Note(const CoinOffer& offer) {
  // Each item becomes a pair of numbers, index then value: 4 pieces of item 3 are written as
  // [3,4]. Enums are stored by number, so renumbering one changes the meaning of notes already on
  // a device.
  nlohmann::json items = nlohmann::json::array();
  for (const RewardItemData& item : offer.items)
    items.push_back({static_cast<int>(item.item_index), item.value});
  return nlohmann::json{{"product", static_cast<int>(offer.product)},
                        {"coins", offer.coins},
                        {"items", items},
                        {"earned_by", static_cast<int>(offer.itemsEarnedBy)},
                        {"dollars", offer.priceDollar},
                        {"position", offer.position},
                        {"kind", static_cast<int>(offer.kind)},
                        {"popup", static_cast<int>(offer.popupKind)},
                        {"first_switches_double", offer.firstSwitchesDouble},
                        {"double_coin_shop", offer.doubleCoinShop},
                        {"bought_pack", offer.boughtPack}}
      .dump();
}

std::optional<CoinOffer> CoinCredit::FromNote(const std::string& note) {
  // With exceptions turned off, text that does not parse, an empty note included, gives a
  // discarded value, which is not an object.
  const auto doc = nlohmann::json::parse(note, nullptr, false);
  if (!doc.is_object()) return std::nullopt;
  // at() throws on a missing key and get() on a wrong type, so every field is required. A key
  // added here but absent from older notes makes those notes unreadable, and their purchases fall
  // back to the table offer.
  try {
    CoinOffer offer;
    offer.product = static_cast<StoreProductType>(doc.at("product").get<int>());
    offer.coins = doc.at("coins").get<int>();
    for (const auto& item : doc.at("items")) {
      const int index = item.at(0).get<int>();
      const int value = item.at(1).get<int>();
      // Checked before the cast, so that no index outside the item enum reaches the profile and no
      // negative count is handed out as a reward.
      if (index < 0 || index >= static_cast<int>(ServerItemIndex::Max) || value < 0)
        return std::nullopt;
      offer.items.emplace_back(static_cast<ServerItemIndex>(index), value);
    }
    offer.itemsEarnedBy = static_cast<app_event::ItemEarnedBy>(doc.at("earned_by").get<int>());
    offer.priceDollar = doc.at("dollars").get<float>();
    offer.position = doc.at("position").get<int>();
    offer.kind = static_cast<ProductKind>(doc.at("kind").get<int>());
    offer.popupKind = static_cast<PopupKind>(doc.at("popup").get<int>());
    offer.firstSwitchesDouble = doc.at("first_switches_double").get<bool>();
    offer.doubleCoinShop = doc.at("double_coin_shop").get<bool>();
    offer.boughtPack = doc.at("bought_pack").get<std::string>();
    // Zero is allowed, since packs carry no bought coins.
    if (offer.coins < 0) return std::nullopt;
    return offer;
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
}

// Keep this in step with StandingOffer: a product missing here gets no credit registered, and one
// missing there can be credited from its note alone.
bool CoinCredit::Sells(StoreProductType product) {
  using P = StoreProductType;
  return Between(product, P::Coin1, P::Coin5) ||
         Between(product, P::CoinPackage_1, P::CoinPackage_5) || IsStepPackage(product) ||
         OfferTables::BoosterPackOf(product) != nullptr || OfferTables::SeasonStep(product) != 0 ||
         product == P::StarterPack;
}

void CoinCredit::RegisterCredits(IAPManager& store) {
  for (int i = 0; i < IAPManager::PRODUCT_COUNT; ++i) {
    const auto product = static_cast<StoreProductType>(i);
    if (!Sells(product)) continue;
    // The product is captured by value because the callback outlives the loop. If the store is
    // already up, registering may credit kept purchases at once.
    store.SetProductCredit(product,
                           [product](const PurchaseRecord& record, const std::string& note) {
                             std::optional<CoinOffer> offer = FromNote(note);
                             // An empty note is the ordinary case of a purchase made without one
                             // and passes without a warning. A note that reads well but names
                             // another product is refused, so an offer cannot pay out under the
                             // wrong product.
                             if (!note.empty() && (!offer || offer->product != product)) {
                               Debug::LogWarning("[IAP] the offer kept with " + record.productId +
                                                 " does not read; its table offer is credited");
                               // Needed for a note that did parse: left in place, the other
                               // product's offer would be credited below.
                               offer.reset();
                             }
                             if (!offer) offer = StandingOffer(product);
                             if (!offer) return false;
                             Credit(*offer, record);
                             return true;
                           });
  }
}

int CoinCredit::Credit(const CoinOffer& offer, const PurchaseRecord& record) {
  AppEventManager::m_TempBox.coinProductType = offer.kind;
  PlayerDataManager& player = PlayerDataManager::Instance();
  // Balance and payer status are read before anything is paid out; read later, they would already
  // include this purchase.
  const int before = player.Coin();
  const bool firstPurchase = !player.IsPayUser();
  const int gid = GameSceneLevelId();
  if (offer.coins != 0) player.IncreaseCoin(offer.coins);
  for (const RewardItemData& item : offer.items)
    if (item.value != 0)
      player.RewardServerItem(item.item_index, item.value, offer.itemsEarnedBy, -1, false);
  // Measured on the balance, not taken from the offer, so coins among the items count too: 100
  // before and 800 after gives 700, whether they came as bought coins or as rewards.
  const int gained = player.Coin() - before;
  const auto details = StoreDetails(offer.product);
  AppEventManager& events = AppEventManager::Instance();
  events.SendAppEventCoinPurchased(gid, before, gained, offer.position, offer.priceDollar);
  events.SendAppEventPurchased(gid, before, gained, offer.position, offer.priceDollar,
                               details.localPrice, details.currencyCode.value_or(""),
                               record.productId);
  events.SendAppEventCoinEarned(gid, before, gained, player.Coin(),
                                app_event::ItemEarnedBy::Purchased_with_Real_Money);
  if (firstPurchase)
    events.SendAppEventFirstTimePurchase(gid, before, gained, offer.position, offer.priceDollar,
                                         static_cast<int>(offer.product));
  events.SendAppEventPurchaseFunnelConfirmed(offer.popupKind, before, offer.position,
                                             offer.priceDollar, SecondsSinceFunnelStep());
  // Runs before SavePayInfo, so the new payment count and double-coin flag are in place when the
  // profile is saved.
  const std::optional<bool> marker = CountPurchase(offer.firstSwitchesDouble, offer.doubleCoinShop);
  if (!offer.boughtPack.empty()) player.SetBuyBoosterPack(offer.boughtPack);
  player.SavePayInfo();
  if (IsStepPackage(offer.product)) player.IncStepPackageIndex();
  // Tests whether there is a value, not what it is: false must be sent as well, since it tells
  // listeners to hide the marker.
  if (marker) onDoubleShopMarker(*marker);
  return before;
}

std::optional<bool> CoinCredit::CountPurchase(bool firstSwitchesDouble, bool inDoubleShop) {
  PlayerDataManager& player = PlayerDataManager::Instance();
  player.PayCount += 1;
  // Decided before the first-payment rule, so even a first payment made in the double-coin shop
  // switches it off.
  if (inDoubleShop) {
    player.EnabledDoubleShopCoin = false;
    return false;
  }
  // The count was raised above, so 1 means this payment is the first: 0 becomes 1 and the shop
  // opens, while 1 becomes 2 and the flag and marker stay as they are.
  if (player.PayCount == 1 && firstSwitchesDouble) {
    player.EnabledDoubleShopCoin = true;
    return true;
  }
  return std::nullopt;
}

}  // namespace plumvale
