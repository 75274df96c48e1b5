#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/di/scene_singleton.h"
#include "services/store/i_iap_manager.h"

namespace plumvale {

// The catalogue of products sold for real money. No store service is connected, so the store
// never reports ready: no local prices, and buying is refused.
class IAPManager : public SceneSingleton<IAPManager>, public Kestrum::Managers::IIAPManager {
 public:
  static constexpr int PRODUCT_COUNT = 25;

  bool IsStoreInitialized = false;
  bool Initializing = false;
  bool IsStoreInitFailed = false;
  // No store service answers this build's catalogue: initialising fails at once.
  void Initialize() {
    Initializing = false;
    IsStoreInitFailed = true;
  }

  Kestrum::Managers::ProductDetails GetProductDetails(int storeIdIndex) override;
  bool BuyProduct(int storeIdIndex, Kestrum::Managers::PurchaseSucceeded onSuccess,
                  Kestrum::Managers::PurchaseFailed onFailure) override;
  const std::vector<float>& PricesInDollars() const override { return priceDollar; }

 private:
  std::vector<float> priceDollar = {5.99f,  12.99f, 18.99f, 25.99f, 49.99f, 2.99f,  6.99f,
                                    4.99f,  4.99f,  4.99f,  9.99f,  9.99f,  19.99f, 49.99f,
                                    69.99f, 99.99f, 2.99f,  4.99f,  9.99f,  12.99f, 19.99f,
                                    19.99f, 29.99f, 4.99f,  4.99f};
};

}  // namespace plumvale
