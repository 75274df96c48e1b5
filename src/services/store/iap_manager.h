#pragma once
// The catalogue of products sold for real money: 25 products by StoreProductType, each with its
// store product id, a fixed dollar price (for analytics and the spending total) and its kind.
// It answers the shops' price questions, hands purchases to the platform store and applies the
// completion steps once the store reports a purchase completed.
//
// A completed purchase is credited by its product id: the waiting shop's success action when it
// asked for that product, else the credit registered for the product (SetProductCredit), which
// is how a completion that arrives after a restart reaches the player. Until it is credited a
// completion is kept in the preferences ("IAP_Pending"); the store is told the purchase is
// finished only once the credit and the profile are saved, so a kill at any point credits it at
// the next start, and once only.

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/di/scene_singleton.h"
#include "level/store_product_type.h"
#include "services/store/i_iap_manager.h"

namespace platform {
struct PurchaseRecord;
class StoreService;
}  // namespace platform

namespace plumvale {

class IAPManager : public SceneSingleton<IAPManager>, public Kestrum::Managers::IIAPManager {
 public:
  using StoreProductType = plumvale::StoreProductType;
  static constexpr int PRODUCT_COUNT = 25;
  static constexpr const char* PendingPurchasesKey = "IAP_Pending";
  static constexpr const char* GrantedTransactionsKey = "IAP_Granted";
  static constexpr int GrantedTransactionsKept = 20;
  static const std::array<const char*, PRODUCT_COUNT> productIds;
  static const std::vector<StoreProductType> NonConsumables;

  bool IsStoreInitialized = false;
  bool Initializing = false;
  bool IsStoreInitFailed = false;

  // Registers the catalogue with the store service and starts it (once; made managers start it
  // themselves). Without platform services the store stays unavailable.
  void Initialize();

  const std::vector<float>& PricesInDollars() const override { return priceDollar; }
  // The store's localized price text; empty when the store is not ready or lacks the product.
  std::string GetProductPrice(int storeIdIndex) const;
  // "$4.99" -> "$ 4.99": a one-character symbol right before the amount gets a blank.
  static std::string GetPrettyLocalizedPriceString(const std::string& price);
  bool AvailableToPurchaseProduct(int storeIdIndex) const;
  Kestrum::Managers::ProductDetails GetProductDetails(int storeIdIndex) override;
  // -1 for an id outside the catalogue.
  static int GetIndexForProductId(const std::string& productId);
  bool BuyProduct(int storeIdIndex, Kestrum::Managers::PurchaseSucceeded onSuccess,
                  Kestrum::Managers::PurchaseFailed onFailure) override;

  // How a product is credited when no shop waits for it. Completions of the product kept
  // pending are credited at once when the store is ready.
  void SetProductCredit(StoreProductType product, Kestrum::Managers::PurchaseSucceeded credit);
  // Completions not credited yet (product id and transaction id), oldest first.
  std::vector<Kestrum::Managers::PurchaseRecord> PendingPurchases() const;

  // The store reported a purchase completed (also one it reports again after a restart).
  void OnPurchaseCompleted(const Kestrum::Managers::PurchaseRecord& purchase);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  platform::StoreService* Store() const;
  void OnStoreReady();
  void CreditPending();
  void SavePending(const std::vector<Kestrum::Managers::PurchaseRecord>& pending) const;
  std::vector<std::string> GrantedTransactions() const;

  std::vector<float> priceDollar = {5.99f,  12.99f, 18.99f, 25.99f, 49.99f, 2.99f,  6.99f,
                                    4.99f,  4.99f,  4.99f,  9.99f,  9.99f,  19.99f, 49.99f,
                                    69.99f, 99.99f, 2.99f,  4.99f,  9.99f,  12.99f, 19.99f,
                                    19.99f, 29.99f, 4.99f,  4.99f};
  // The store the catalogue was registered with; another one (a new run in tests) starts over.
  platform::StoreService* registeredWith_ = nullptr;
  struct Waiting {
    std::string productId;
    Kestrum::Managers::PurchaseSucceeded onSuccess;
    Kestrum::Managers::PurchaseFailed onFailure;
  };
  Waiting waiting_;
  std::map<int, Kestrum::Managers::PurchaseSucceeded> credits_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace plumvale
