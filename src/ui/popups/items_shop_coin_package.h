#pragma once

#include <vector>

#include "core/analytics/app_event_vocabulary.h"
#include "core/net/server_tables.h"
#include "level/store_product_type.h"
#include "platform/runtime/component.h"
#include "platform/runtime/object.h"
#include "platform/runtime/vec.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/store/coin_credit.h"
#include "services/store/i_iap_manager.h"
#include "ui/popups/popup_shop_coin.h"

namespace plumvale {

// One bundle offer: coins and boosters for real money. The coin shop shows five of them; the
// level-clear popup's step sale shows one on its own (make it from the template
// "ItemsShopCoinPackage" and call SetData).
class ItemsShopCoinPackage : public platform::Component {
 public:
  static constexpr const char* TEMPLATE_NAME = "ItemsShopCoinPackage";

  platform::Ref<platform::Text> tmpTextName;
  platform::Ref<platform::Text> tmpTextPrice;
  platform::Ref<platform::Text> tmpTextRewardCoin;
  std::vector<platform::Ref<platform::Image>> ImageRewardItems;
  std::vector<platform::Ref<platform::Text>> tmpTextRewardValue;
  platform::Ref<platform::Button> ButtonPurchase;
  platform::Vec2 CoinEffectOffset{-82.0f, 0.0f};
  platform::Ref<platform::GameObject> RecommendedFrame;
  platform::Ref<platform::GameObject> RecommendedTitleBanner;

  ShopCoinPackageData coinPackageData{"", 0, 0.0f, nullptr};
  StoreProductType productType = StoreProductType::CoinPackage_1;
  app_event::PurchaseTypeOfPopup purchaseTypeOfPopup =
      app_event::PurchaseTypeOfPopup::Regual_Coin_Store;
  PopupShopCoin::CoinShopType coinShopType = PopupShopCoin::CoinShopType::Regular;

  void SetData(const ShopCoinPackageData& data, StoreProductType product,
               PopupShopCoin::CoinShopType shopType, app_event::PurchaseTypeOfPopup popupType);
  void SetRecommended(bool showTitleBanner);
  // Bound to the buy button.
  void OnPressPurchaseButton();
  // What the row sells, as the store credits it.
  CoinOffer Offer() const;

 private:
  friend class ShopStore;  // answers the purchase it starts
  void OnPurchased(const Kestrum::Managers::PurchaseRecord& record);
  void OnPurchaseFailed(Kestrum::Managers::PurchaseFailureReason reason);
};

}  // namespace plumvale
