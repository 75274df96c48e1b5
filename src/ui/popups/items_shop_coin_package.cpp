#include "ui/popups/items_shop_coin_package.h"

#include <chrono>

#include "core/analytics/app_event_manager.h"
#include "core/profile/player_data_manager.h"
#include "core/util/util_manager.h"
#include "services/store/iap_manager.h"
#include "ui/popups/shop_layout.h"
#include "ui/popups/shop_store.h"
#include "ui/ui_manager.h"

namespace plumvale {

namespace {
int SecondsSince(std::chrono::system_clock::time_point since) {
  return static_cast<int>(
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now() - since)
          .count());
}
}  // namespace

void ItemsShopCoinPackage::SetData(const ShopCoinPackageData& data, StoreProductType product,
                                   PopupShopCoin::CoinShopType shopType,
                                   app_event::PurchaseTypeOfPopup popupType) {
  coinPackageData = data;
  productType = product;
  coinShopType = shopType;
  purchaseTypeOfPopup = popupType;
  if (tmpTextName) tmpTextName->text = data.name;
  if (ShopStore::IsStoreInitialized() && tmpTextPrice) {
    tmpTextPrice->text = ShopStore::GetPrettyLocalizedPriceString(product);
    if (!ShopStore::AvailableToPurchaseProduct(product)) {
      platform::Transform* parent = tmpTextPrice->GetGameObject()->GetTransform().Parent();
      auto* button =
          parent != nullptr ? parent->GetGameObject()->GetComponent<platform::Button>() : nullptr;
      if (button != nullptr) button->SetInteractable(false);
    }
  }
  if (tmpTextRewardCoin)
    tmpTextRewardCoin->text = UtilManager::GetCurrencyNumberString(data.coinValue);
  if (data.listRewardItemDatas == nullptr) return;
  const auto& items = *data.listRewardItemDatas;
  for (std::size_t k = 0; k < items.size(); ++k) {
    if (k < ImageRewardItems.size() && ImageRewardItems[k]) {
      shop_layout::SetItemIcon(ImageRewardItems[k].Get(), static_cast<int>(items[k].item_index));
    }
    if (k < tmpTextRewardValue.size() && tmpTextRewardValue[k])
      tmpTextRewardValue[k]->text = "x" + std::to_string(items[k].value);
  }
}

void ItemsShopCoinPackage::SetRecommended(bool showTitleBanner) {
  if (RecommendedFrame) RecommendedFrame->SetActive(true);
  if (RecommendedTitleBanner) RecommendedTitleBanner->SetActive(showTitleBanner);
}

bool ItemsShopCoinPackage::IsStepPackage() const {
  return productType >= StoreProductType::StepPackage_1 &&
         productType <= StoreProductType::StepPackage_5;
}

app_event::CoinPurchasedProductType ItemsShopCoinPackage::ProductKind(StoreProductType product) {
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

void ItemsShopCoinPackage::OnPressPurchaseButton() {
  if (!ShopStore::AvailableToPurchaseProduct(productType)) return;
  AppEventManager::Instance().SendAppEventPurchaseFunnelButtonClicked(
      purchaseTypeOfPopup, 0, coinPackageData.priceDollar,
      SecondsSince(AppEventManager::m_TempBox.PurchaseFunnelStepElapsedTime), productType,
      IAPManager::Instance().GetProductDetails(static_cast<int>(productType)));
  ShopStore::BuyFor(*this, productType);
}

void ItemsShopCoinPackage::OnPurchased(const Kestrum::Managers::PurchaseRecord& record) {
  UIManager& hub = UIManager::Instance();
  hub.HideLoading();
  AppEventManager::m_TempBox.coinProductType = ProductKind(productType);
  PlayerDataManager& player = PlayerDataManager::Instance();
  const int before = player.Coin();
  const bool firstPurchase = !player.IsPayUser();
  player.IncreaseCoin(coinPackageData.coinValue);
  if (coinPackageData.listRewardItemDatas != nullptr)
    for (const RewardItemData& item : *coinPackageData.listRewardItemDatas)
      player.RewardServerItem(item.item_index, item.value,
                              app_event::ItemEarnedBy::Purchased_with_Coins, -1, false);
  const int gid = ShopStore::GameSceneLevelId();
  const float dollars = coinPackageData.priceDollar;
  const int coins = coinPackageData.coinValue;
  AppEventManager& events = AppEventManager::Instance();
  const auto details = ShopStore::Details(productType);
  events.SendAppEventCoinPurchased(gid, before, coins, 0, dollars);
  events.SendAppEventPurchased(gid, before, coins, 0, dollars, details.localPrice,
                               details.currencyCode.value_or(""), record.productId);
  events.SendAppEventCoinEarned(gid, before, coins, player.Coin(),
                                app_event::ItemEarnedBy::Purchased_with_Real_Money);
  if (firstPurchase)
    events.SendAppEventFirstTimePurchase(gid, before, coins, 0, dollars,
                                         static_cast<int>(productType));
  events.SendAppEventPurchaseFunnelConfirmed(
      purchaseTypeOfPopup, before, 0, dollars,
      SecondsSince(AppEventManager::m_TempBox.PurchaseFunnelStepElapsedTime));
  ShopStore::CountPurchase(coinShopType == PopupShopCoin::CoinShopType::Regular,
                           coinShopType == PopupShopCoin::CoinShopType::DoubleCoin);
  UIManager::holdOnUpdateCoin = true;
  platform::Transform* from = tmpTextRewardCoin
                                  ? &tmpTextRewardCoin->GetGameObject()->GetTransform()
                                  : &GetGameObject()->GetTransform();
  hub.ShowGetCoinEffect(from, CoinEffectOffset, {}, coins);
  player.SavePayInfo();
  if (IsStepPackage()) {
    player.IncStepPackageIndex();
    if (ButtonPurchase) ButtonPurchase->SetInteractable(false);
  }
}

void ItemsShopCoinPackage::OnPurchaseFailed(Kestrum::Managers::PurchaseFailureReason reason) {
  UIManager::Instance().HideLoading();
  if (reason != Kestrum::Managers::PurchaseFailureReason::UserCancelled)
    ShopStore::OpenPurchaseFailed();
}

}  // namespace plumvale
