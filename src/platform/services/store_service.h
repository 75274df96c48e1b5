#pragma once
// The store service as the catalogue calls it, simulated on the desktop: register the products
// (id and kind), start, read each product's record (localized price text, numeric price, ISO
// currency code, availability), buy. A purchase asks for confirmation on a card of ours (through
// the presenter) and reports success with store and transaction ids, the player's cancel, or a
// failure. Prices and availability come from settings (store.sim.products). Callbacks run from
// Update() on the caller's thread.
//
// Like a real store account, what was bought outlives the app's own data: with an account file
// set, owned non-consumables and purchases the app has not finished yet are kept there. A
// confirmed purchase stays unfinished until FinishTransaction, so a purchase whose completion the
// app never handled (killed first) is still reported by UnfinishedPurchases at the next start.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/service_presenter.h"

namespace platform {

class Clock;
class Settings;

enum class ProductKind { Consumable, NonConsumable, Subscription };

struct ProductDefinition {
  std::string id;
  ProductKind kind = ProductKind::Consumable;
};

struct StoreProduct {
  std::string id;
  ProductKind kind = ProductKind::Consumable;
  std::string localizedPriceString;  // "$4.99"
  double localizedPrice = 0.0;       // 4.99
  std::string isoCurrencyCode;       // "USD"
  bool availableToPurchase = false;
  std::string transactionId;  // of the last purchase, empty before
};

struct PurchaseRecord {
  std::string productId;
  std::string storeId;  // which store handled it
  std::string transactionId;
  double localizedPrice = 0.0;
  std::string isoCurrencyCode;
};

enum class PurchaseFailureReason {
  PurchasingUnavailable,
  ExistingPurchasePending,
  ProductUnavailable,
  PaymentDeclined,
  UserCancelled,
  DuplicateTransaction,
  Unknown,
};

const char* PurchaseFailureReasonName(PurchaseFailureReason reason);

// A product's price as the simulated store knows it.
struct StorePrice {
  std::string id;
  double price = 0.0;
  std::string priceText;
  std::string currency = "USD";
  bool available = true;
};

class StoreService {
 public:
  static constexpr const char* STORE_ID = "SimulatedStore";

  StoreService(const Clock& clock, ServicePresenter& presenter, std::vector<StorePrice> prices,
               double initSeconds = 0.2);
  // Prices from store.sim.products, start-up time from store.sim.init_seconds.
  static std::vector<StorePrice> PricesFromSettings(const Settings& settings);

  // Registers the catalogue and starts; onReady runs once the products are known. Products
  // without a price entry stay unknown to the store.
  void Initialize(std::vector<ProductDefinition> products, std::function<void()> onReady,
                  std::function<void(const std::string& why)> onFailed = {});
  bool IsReady() const { return ready_; }

  // nullptr when the store is not ready or does not know the product.
  const StoreProduct* GetProduct(const std::string& productId) const;
  std::vector<StoreProduct> Products() const;

  using SuccessCallback = std::function<void(const PurchaseRecord&)>;
  using FailureCallback = std::function<void(const std::string& productId, PurchaseFailureReason)>;
  // Exactly one of the callbacks runs later.
  void Purchase(const std::string& productId, SuccessCallback onSuccess, FailureCallback onFailure);
  bool IsPurchasing() const { return purchasing_; }
  // Owned non-consumables.
  bool Owns(const std::string& productId) const;
  // The ids of every owned non-consumable (a restore of purchases asks this).
  std::vector<std::string> OwnedNonConsumables() const;

  // Keeps owned products and unfinished purchases in this file (read now, rewritten atomically
  // at every change); without one they last for the run.
  void SetAccountFile(std::string path);
  // Confirmed purchases the app has not finished, oldest first.
  std::vector<PurchaseRecord> UnfinishedPurchases() const { return unfinished_; }
  // The app has credited the purchase: it is no longer reported as unfinished.
  void FinishTransaction(const std::string& transactionId);

  void Update();

 private:
  void Later(std::function<void()> action, double delay = 0.0);
  void LoadAccount();
  void SaveAccount() const;

  const Clock& clock_;
  ServicePresenter& presenter_;
  std::map<std::string, StorePrice> prices_;
  double initSeconds_;
  bool ready_ = false;
  bool starting_ = false;
  bool purchasing_ = false;
  std::map<std::string, StoreProduct> products_;
  std::map<std::string, bool> owned_;
  std::vector<PurchaseRecord> unfinished_;
  std::string accountFile_;
  std::uint64_t nextTransaction_ = 1;
  struct Timed {
    double due;
    std::function<void()> action;
  };
  std::vector<Timed> timers_;
};

}  // namespace platform
