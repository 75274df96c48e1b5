#pragma once
// The catalogue of products sold for real money: 25 products by StoreProductType, each with its
// store product id, a fixed dollar price (for analytics and the spending total) and its kind.
// It answers the shops' price questions, hands purchases to the platform store and applies the
// completion steps once the store reports a purchase completed.
//
// A completed purchase is credited by its product id, through the credit registered for the
// product at start (SetProductCredit), whether the shop that asked for it still stands, closed or
// the game restarted meanwhile; the waiting shop's success action then only shows it. A product
// without a registered credit is credited by the waiting shop's action. What the shop offered
// (its offer note) is kept from the purchase's start ("IAP_Offers"), and a completion until it is
// credited ("IAP_Pending"). The credit, the profile and both lists are written in one flush, and
// the store is told the purchase is finished only after it, so a kill at any point leaves the
// purchase given whole or not at all, and a purchase not given is credited at the next start,
// once.

#include <array>
#include <functional>
#include <map>
#include <memory>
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
  static constexpr const char* OfferNotesKey = "IAP_Offers";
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
  // The same with what the shop offered, which the product's credit reads; it is kept until the
  // purchase is credited or another purchase of the product replaces it.
  bool BuyProduct(int storeIdIndex, const std::string& offerNote,
                  Kestrum::Managers::PurchaseSucceeded onSuccess,
                  Kestrum::Managers::PurchaseFailed onFailure);

  // How a product is credited: with the offer note its shop gave (empty when none did). False
  // when it cannot be credited now: the purchase stays pending and is tried again at the next
  // start. Completions of the product kept pending are credited at once when the store is ready.
  using ProductCredit = std::function<bool(const Kestrum::Managers::PurchaseRecord& purchase,
                                           const std::string& offerNote)>;
  void SetProductCredit(StoreProductType product, ProductCredit credit);
  void SetProductCredit(StoreProductType product, Kestrum::Managers::PurchaseSucceeded credit);
  // The offer note kept for a product id; empty when none is.
  std::string OfferNote(const std::string& productId) const;
  // Completions not credited yet (product id and transaction id), oldest first.
  std::vector<Kestrum::Managers::PurchaseRecord> PendingPurchases() const;

  // The store reported a purchase completed (also one it reports again after a restart).
  void OnPurchaseCompleted(const Kestrum::Managers::PurchaseRecord& purchase);

 protected:
  void Awake() override;
  void OnDestroy() override;
  // The store service the catalogue sells through: the platform's.
  virtual platform::StoreService* Store() const;

 private:
  void OnStoreReady();
  void CreditPending();
  void SavePending(const std::vector<Kestrum::Managers::PurchaseRecord>& pending) const;
  std::vector<std::string> GrantedTransactions() const;
  void SetOfferNote(const std::string& productId, const std::string& note) const;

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
  std::map<int, ProductCredit> credits_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace plumvale
