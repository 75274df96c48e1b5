#pragma once

#include <array>
#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/analytics/app_event_vocabulary.h"
#include "core/net/server_tables.h"
#include "level/store_product_type.h"
#include "platform/clock/clock.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/object.h"
#include "platform/signal/seam.h"
#include "platform/ui/image.h"
#include "services/store/coin_credit.h"
#include "services/store/i_iap_manager.h"
#include "services/store/iap_recommendation_calculator.h"
#include "ui/popup.h"

namespace plumvale {

class ItemsShopCoinPackage;

// The coin shop: the server's coin rows and the five fixed bundles, for real money, with the
// daily free coins for an advert. The same popup in its double-coin mode pays twice each row's
// coins until the player buys there.
class PopupShopCoin : public Popup {
 public:
  enum class CoinShopType {
    Regular = 0,
    PushOpened = 1,
    DoubleCoin = 2,
    StepDoubleCoin = 3,
    CoinSaleEvent = 4,
    StepSalePackage = 5,
    GameOver = 6,
  };
  static constexpr int PACKAGE_COUNT = 5;
  static constexpr const char* LAST_DAILY_FREE_COIN_KEY = "LastDailyFreeCoin";

  std::vector<platform::Ref<platform::GameObject>> listItem;
  CoinShopType coinShopType = CoinShopType::Regular;
  platform::Ref<platform::Image> ImageBackBlocking;
  std::array<platform::Ref<ItemsShopCoinPackage>, PACKAGE_COUNT> shopCoinPackageBehavior;
  platform::Ref<platform::GameObject> ObjDailyFreeCoin;
  IAPRecommendationCalculator* _recommendationCalculator = nullptr;
  int buyingItemIndex = -1;
  int buyingItemListIndex = -1;
  std::vector<int> listCoinItemIndex;
  // The catalogue product each shown row sells (the record's place in the coin table), -1 for a
  // record past the catalogue's coin products.
  std::vector<int> listCoinProductIndex;
  app_event::PurchaseReachedStep purchaseReachedStep = app_event::PurchaseReachedStep::PopupOpened;
  Kestrum::Managers::PurchaseRecord purchaseEvent;
  app_event::PurchaseTypeOfPopup purchaseTypeOfPopup =
      app_event::PurchaseTypeOfPopup::Regual_Coin_Store;

  static std::array<ShopCoinPackageData, PACKAGE_COUNT>& shopCoinPackageData();
  // The wall clock of the daily free coins; the app's clock when none is set.
  static inline const platform::Clock* clock = nullptr;
  // The two bundles to highlight when set; else the recommendation calculator's, else the first
  // two bundles.
  static inline platform::Seam<std::pair<int, int>()> recommendationSource;

  void OnPressPurchaseButton(int orderIndex);
  void OnPressDailyFreeCoin();
  void OnEventClose() override;
  void InjectDependencies(platform::DiContainer& container) override;
  float GetPriceDollar() const;
  static ShopCoinPackageData GetShopCoinPackageDataGameResult();
  static int ConvertPackageIndexToProductIndex(int packageIndex) { return packageIndex + 11; }
  static platform::GameObject* FindChildByNameRecursive(platform::GameObject* parent,
                                                        const std::string& name);
  bool IsDoubleCoin() const { return coinShopType == CoinShopType::DoubleCoin; }
  // Whether the daily free-coin button shows now.
  static bool IsDailyFreeCoinDue();

 protected:
  void Start() override;

 private:
  void SetServerRows();
  void SetBundles();
  void SetRecommendations();
  // What row `orderIndex` sells, as the store credits it.
  CoinOffer RowOffer(int orderIndex) const;
  void OnRowPurchased(const Kestrum::Managers::PurchaseRecord& record, const CoinOffer& offer);
  void OnRowPurchaseFailed(Kestrum::Managers::PurchaseFailureReason reason);
  int SecondsSinceFunnelStep() const;
  int SecondsSinceOpened() const;
};

}  // namespace plumvale
