/*
 * Builds the offer tables once, on first use, and hands out references and pointers into
 * function-local statics, so callers may keep them while the program runs. Coin bundles and step
 * packages point at reward lists stored in separate statics, while booster and seasonal packs hold
 * their contents inline. The lookups scan these tables by product or by season and step. An
 * unknown product yields null or 0, whereas an unknown season or step falls back to a default
 * entry.
 */
#include "services/store/offer_tables.h"

#include <vector>

namespace plumvale {

namespace {
using PopupKind = app_event::PurchaseTypeOfPopup;

// Every bundle holds the same seven items.
std::vector<RewardItemData> BundleItems(int firstFour, int lastThree) {
  // The first count goes to the four Booster items and the second to the three PreBooster items:
  // BundleItems(2, 3) makes 4 x 2 + 3 x 3 = 17 pieces.
  return {{ServerItemIndex::BoosterCandyPack, firstFour},
          {ServerItemIndex::BoosterVBomb, firstFour},
          {ServerItemIndex::BoosterHBomb, firstFour},
          {ServerItemIndex::BoosterHammer, firstFour},
          {ServerItemIndex::PreBoosterPlusMove, lastThree},
          {ServerItemIndex::PreBoosterHBomb, lastThree},
          {ServerItemIndex::PreBoosterSimpleBomb, lastThree}};
}

// The counts come in the order hammer, HBomb, VBomb, candy pack, which is not the order
// BundleItems uses; StepItems(1, 1, 1, 2) doubles the candy pack.
std::vector<RewardItemData> StepItems(int hammer, int hBomb, int vBomb, int candyPack) {
  return {{ServerItemIndex::BoosterHammer, hammer},
          {ServerItemIndex::BoosterHBomb, hBomb},
          {ServerItemIndex::BoosterVBomb, vBomb},
          {ServerItemIndex::BoosterCandyPack, candyPack}};
}
}  // namespace

const std::array<ShopCoinPackageData, OfferTables::BUNDLE_COUNT>& OfferTables::Bundles() {
  // The bundles keep the addresses of these lists, so the lists must be static and set up before
  // the table. The first two bundles share one list, as do the third and fourth, so a change to a
  // list shows in both.
  static std::vector<RewardItemData> small = BundleItems(1, 1);
  static std::vector<RewardItemData> middle = BundleItems(2, 3);
  static std::vector<RewardItemData> large = BundleItems(3, 5);
  static const std::array<ShopCoinPackageData, BUNDLE_COUNT> bundles{
      ShopCoinPackageData{"Candy Bundle", 20, 9.99f, &small},
      ShopCoinPackageData{"Zinnet Bundle", 100, 19.99f, &small},
      ShopCoinPackageData{"Sweet Bundle", 300, 49.99f, &middle},
      ShopCoinPackageData{"VIP Bundle", 500, 79.99f, &middle},
      ShopCoinPackageData{"VVIP Bundle", 1000, 99.99f, &large}};
  return bundles;
}

const std::array<ShopCoinPackageData, OfferTables::STEP_PACKAGE_COUNT>&
OfferTables::StepPackages() {
  // Package i points at items[i]. The array has a fixed size, so these addresses stay good; a
  // growing vector could move its elements and leave the packages pointing at freed memory.
  static std::array<std::vector<RewardItemData>, STEP_PACKAGE_COUNT> items{
      StepItems(1, 1, 1, 1), StepItems(2, 1, 1, 1), StepItems(1, 2, 2, 1), StepItems(1, 1, 1, 2),
      StepItems(2, 2, 2, 2)};
  static const std::array<ShopCoinPackageData, STEP_PACKAGE_COUNT> packages{
      ShopCoinPackageData{"80% sale", 10, 2.99f, &items[0]},
      ShopCoinPackageData{"70% sale", 30, 4.99f, &items[1]},
      ShopCoinPackageData{"70% sale", 70, 9.99f, &items[2]},
      ShopCoinPackageData{"70% sale", 110, 12.99f, &items[3]},
      ShopCoinPackageData{"70% sale", 150, 19.99f, &items[4]}};
  return packages;
}

const std::array<OfferTables::BoosterPack, 4>& OfferTables::BoosterPacks() {
  // The product name does not always match the item: BoosterPackBomb gives two BoosterCandyPack
  // and is recorded under the flag "CandyPack". The flag must stay the same between releases, or a
  // pack already recorded as bought would no longer be found under it.
  static const std::array<BoosterPack, 4> packs{
      BoosterPack{StoreProductType::BoosterPackBomb, ServerItemIndex::BoosterCandyPack, 2, 4.99f,
                  PopupKind::BoosterPackBomb, "CandyPack"},
      BoosterPack{StoreProductType::BoosterPackHammer, ServerItemIndex::BoosterHammer, 4, 4.99f,
                  PopupKind::BoosterPackHammer, "Hammer"},
      BoosterPack{StoreProductType::BoosterPackHBomb, ServerItemIndex::BoosterHBomb, 3, 4.99f,
                  PopupKind::BoosterPackHBomb, "HBomb"},
      BoosterPack{StoreProductType::BoosterPackVBomb, ServerItemIndex::BoosterVBomb, 3, 4.99f,
                  PopupKind::BoosterPackVBomb, "VBomb"}};
  return packs;
}

const OfferTables::BoosterPack* OfferTables::BoosterPackOf(StoreProductType product) {
  // The loop variable is a reference, so the returned address is that of the table entry and not
  // of a copy that dies with the loop.
  for (const BoosterPack& pack : BoosterPacks())
    if (pack.product == product) return &pack;
  return nullptr;
}

const OfferTables::SeasonPackContents& OfferTables::SeasonPack(int step) {
  // By the worth given in the header, the boosters make up 200 - 111 = 89 coins in step 1 and 300
  // - 160 = 140 in step 2; a change to coins or boosters shifts that balance.
  static const SeasonPackContents packs[2] = {
      {"Seasonal Pack",
       111,
       {RewardItemData{ServerItemIndex::BoosterHammer, 1},
        RewardItemData{ServerItemIndex::BoosterCandyPack, 1},
        RewardItemData{ServerItemIndex::BoosterHBomb, 1},
        RewardItemData{ServerItemIndex::BoosterVBomb, 1}},
       19.99f},
      {"Seasonal Big Pack",
       160,
       {RewardItemData{ServerItemIndex::BoosterHammer, 2},
        RewardItemData{ServerItemIndex::BoosterCandyPack, 2},
        RewardItemData{ServerItemIndex::BoosterHBomb, 1},
        RewardItemData{ServerItemIndex::BoosterVBomb, 1}},
       29.99f}};
  // Any step but 2 yields the first pack, including the 0 that SeasonStep returns for other
  // products, so callers need to rule out 0 beforehand.
  return packs[step == 2 ? 1 : 0];
}

int OfferTables::SeasonStep(StoreProductType product) {
  if (product == StoreProductType::BoosterChristmasPack1) return 1;
  if (product == StoreProductType::BoosterChristmasPack2) return 2;
  return 0;
}

const std::array<OfferTables::SeasonPackSale, 10>& OfferTables::SeasonPackSales() {
  using S = SeasonSpinEvent;
  using Popup = app_event::PurchaseTypeOfPopup;
  using Kind = app_event::CoinPurchasedProductType;
  // The position of the last two rows matters: SeasonPackSaleOf takes indices 8 and 9 as its
  // fallback, so Christmas has to stay at the end with step 1 before step 2.
  static const std::array<SeasonPackSale, 10> sales{{
      {S::Valentine, 1, Popup::BoosterValentinePack1, Kind::BoosterValentinePack1,
       "ValentinePack_1"},
      {S::Valentine, 2, Popup::BoosterValentinePack2, Kind::BoosterValentinePack2,
       "ValentinePack_2"},
      {S::Picnic, 1, Popup::BoosterPicnicPack1, Kind::BoosterPicnicPack1, "PicnicPack_1"},
      {S::Picnic, 2, Popup::BoosterPicnicPack2, Kind::BoosterPicnicPack2, "PicnicPack_2"},
      {S::HalloWeen, 1, Popup::BoosterHalloWeenPack1, Kind::BoosterHalloWeenPack1,
       "HalloWeenPack_1"},
      {S::HalloWeen, 2, Popup::BoosterHalloWeenPack2, Kind::BoosterHalloWeenPack2,
       "HalloWeenPack_2"},
      {S::BlackFriday, 1, Popup::BoosterBlackFridayPack1, Kind::BoosterBlackFridayPack1,
       "BlackFridayPack_1"},
      {S::BlackFriday, 2, Popup::BoosterBlackFridayPack2, Kind::BoosterBlackFridayPack2,
       "BlackFridayPack_2"},
      {S::Christmas, 1, Popup::BoosterChristmasPack1, Kind::BoosterChristmasPack1,
       "ChristmasPack_1"},
      {S::Christmas, 2, Popup::BoosterChristmasPack2, Kind::BoosterChristmasPack2,
       "ChristmasPack_2"},
  }};
  return sales;
}

const OfferTables::SeasonPackSale& OfferTables::SeasonPackSaleOf(SeasonSpinEvent season, int step) {
  const auto& sales = SeasonPackSales();
  for (const SeasonPackSale& sale : sales)
    if (sale.season == season && sale.step == step) return sale;
  // Reached when no row matches both values. An unlisted season with step 2 gets row 9, and a
  // listed season with step 3 gets row 8.
  return sales[step == 2 ? 9 : 8];
}

}  // namespace plumvale
