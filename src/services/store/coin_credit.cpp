#include "services/store/coin_credit.h"

#include <chrono>

#include "core/analytics/app_event_manager.h"
#include "core/net/server_data_table.h"
#include "core/profile/player_data_manager.h"
#include "services/store/iap_manager.h"

namespace plumvale {

namespace {
Kestrum::Managers::ProductDetails StoreDetails(StoreProductType product) {
  IAPManager& store = IAPManager::Instance();
  if (!store.IsStoreInitialized) return {};
  return store.GetProductDetails(static_cast<int>(product));
}
}  // namespace

const PacketDataSpecCoin* CoinCredit::FindCoinRecord(int lid) {
  const auto& table = ServerDataTable::Instance().m_dicTableCoin;
  const auto it = table.find(lid);
  return it == table.end() ? nullptr : &it->second;
}

CoinOffer CoinCredit::ServerRow(int lid, bool doubleCoin) {
  CoinOffer offer;
  offer.kind = doubleCoin ? app_event::CoinPurchasedProductType::Double_Coin_Pack
                          : app_event::CoinPurchasedProductType::Regular_Coin_Pack;
  if (const PacketDataSpecCoin* record = FindCoinRecord(lid)) {
    offer.coins = record->coin * (doubleCoin ? 2 : 1);
    offer.priceDollar = record->price;
  }
  return offer;
}

CoinOffer CoinCredit::Bundle(const ShopCoinPackageData& data, StoreProductType product) {
  CoinOffer offer;
  offer.product = product;
  offer.coins = data.coinValue;
  offer.items = data.listRewardItemDatas;
  offer.priceDollar = data.priceDollar;
  offer.kind = BundleKind(product);
  return offer;
}

app_event::CoinPurchasedProductType CoinCredit::BundleKind(StoreProductType product) {
  using K = app_event::CoinPurchasedProductType;
  switch (product) {
    case StoreProductType::CoinPackage_1:
      return K::Candy_Bundle;
    case StoreProductType::CoinPackage_2:
      return K::Zinnet_Bundle;
    case StoreProductType::CoinPackage_3:
      return K::Sweet_Bundle;
    case StoreProductType::CoinPackage_4:
      return K::VIP_Bundle;
    case StoreProductType::CoinPackage_5:
      return K::VVIP_Bundle;
    case StoreProductType::StepPackage_1:
      return K::StepSalePack_1;
    case StoreProductType::StepPackage_2:
      return K::StepSalePack_2;
    case StoreProductType::StepPackage_3:
      return K::StepSalePack_3;
    case StoreProductType::StepPackage_4:
      return K::StepSalePack_4;
    case StoreProductType::StepPackage_5:
      return K::StepSalePack_5;
    default:
      return K::Etc;
  }
}

bool CoinCredit::IsStepPackage(StoreProductType product) {
  return product >= StoreProductType::StepPackage_1 && product <= StoreProductType::StepPackage_5;
}

int CoinCredit::SecondsSinceFunnelStep() {
  return static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(
                              std::chrono::system_clock::now() -
                              AppEventManager::m_TempBox.PurchaseFunnelStepElapsedTime)
                              .count());
}

CoinCreditResult CoinCredit::Credit(const CoinOffer& offer,
                                    const Kestrum::Managers::PurchaseRecord& record) {
  AppEventManager::m_TempBox.coinProductType = offer.kind;
  PlayerDataManager& player = PlayerDataManager::Instance();
  CoinCreditResult result;
  const int before = player.Coin();
  result.coinsBefore = before;
  const bool firstPurchase = !player.IsPayUser();
  player.IncreaseCoin(offer.coins);
  if (offer.items != nullptr)
    for (const RewardItemData& item : *offer.items)
      player.RewardServerItem(item.item_index, item.value,
                              app_event::ItemEarnedBy::Purchased_with_Coins, -1, false);
  const auto details = StoreDetails(offer.product);
  AppEventManager& events = AppEventManager::Instance();
  events.SendAppEventCoinPurchased(offer.gid, before, offer.coins, offer.position,
                                   offer.priceDollar);
  events.SendAppEventPurchased(offer.gid, before, offer.coins, offer.position, offer.priceDollar,
                               details.localPrice, details.currencyCode.value_or(""),
                               record.productId);
  events.SendAppEventCoinEarned(offer.gid, before, offer.coins, player.Coin(),
                                app_event::ItemEarnedBy::Purchased_with_Real_Money);
  if (firstPurchase)
    events.SendAppEventFirstTimePurchase(offer.gid, before, offer.coins, offer.position,
                                         offer.priceDollar, static_cast<int>(offer.product));
  events.SendAppEventPurchaseFunnelConfirmed(offer.popupKind, before, offer.position,
                                             offer.priceDollar, SecondsSinceFunnelStep());
  result.doubleShopMarker = CountPurchase(offer.regularShop, offer.doubleCoinShop);
  player.SavePayInfo();
  if (IsStepPackage(offer.product)) player.IncStepPackageIndex();
  return result;
}

std::optional<bool> CoinCredit::CountPurchase(bool firstSwitchesDouble, bool inDoubleShop) {
  PlayerDataManager& player = PlayerDataManager::Instance();
  player.PayCount += 1;
  if (inDoubleShop) {
    player.EnabledDoubleShopCoin = false;
    return false;
  }
  if (player.PayCount == 1 && firstSwitchesDouble) {
    player.EnabledDoubleShopCoin = true;
    return true;
  }
  return std::nullopt;
}

}  // namespace plumvale
