/*
 * Shows a bundle of coins and boosters and sells it through the store. SetData must come first, as
 * it stores the package, product and shop type that the later steps read. A press reports the
 * click, then passes the row and its Offer to ShopStore::BuyFor, which answers through OnPurchased
 * or OnPurchaseFailed.
 */
#include "ui/popups/items_shop_coin_package.h"

#include "core/analytics/app_event_manager.h"
#include "core/util/util_manager.h"
#include "services/store/coin_credit.h"
#include "services/store/iap_manager.h"
#include "ui/popups/shop_layout.h"
#include "ui/popups/shop_store.h"
#include "ui/ui_manager.h"

namespace plumvale {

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
      // The button is looked up on the price label's parent, and only that one is disabled when
      // the product cannot be bought.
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
  // Rewards beyond the icons or labels the row has are skipped, each array being checked on its
  // own.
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

CoinOffer ItemsShopCoinPackage::Offer() const {
  CoinOffer offer = CoinCredit::Bundle(coinPackageData, productType);
  offer.popupKind = purchaseTypeOfPopup;
  // At most one of the two flags is set, since the shop type has a single value.
  offer.firstSwitchesDouble = coinShopType == PopupShopCoin::CoinShopType::Regular;
  offer.doubleCoinShop = coinShopType == PopupShopCoin::CoinShopType::DoubleCoin;
  return offer;
}

void ItemsShopCoinPackage::OnPressPurchaseButton() {
  // Checked again at the press, because a row filled before the store was initialised never had
  // its button disabled.
  if (!ShopStore::AvailableToPurchaseProduct(productType)) return;
  AppEventManager::Instance().SendAppEventPurchaseFunnelButtonClicked(
      purchaseTypeOfPopup, 0, coinPackageData.priceDollar, CoinCredit::SecondsSinceFunnelStep(),
      productType, IAPManager::Instance().GetProductDetails(static_cast<int>(productType)));
  ShopStore::BuyFor(*this, Offer());
}

void ItemsShopCoinPackage::OnPurchased(const Kestrum::Managers::PurchaseRecord&) {
  // Set before the coin effect starts, so the hold is already in place when it runs.
  UIManager::holdOnUpdateCoin = true;
  platform::Transform* from = tmpTextRewardCoin
                                  ? &tmpTextRewardCoin->GetGameObject()->GetTransform()
                                  : &GetGameObject()->GetTransform();
  UIManager::Instance().ShowGetCoinEffect(from, CoinEffectOffset, {}, coinPackageData.coinValue);
  // A step package cannot be bought again from this row; other bundles keep their button.
  if (CoinCredit::IsStepPackage(productType) && ButtonPurchase)
    ButtonPurchase->SetInteractable(false);
}

void ItemsShopCoinPackage::OnPurchaseFailed(Kestrum::Managers::PurchaseFailureReason reason) {
  // A player who cancelled needs no failure message; every other reason opens one.
  if (reason != Kestrum::Managers::PurchaseFailureReason::UserCancelled)
    ShopStore::OpenPurchaseFailed();
}

}  // namespace plumvale
