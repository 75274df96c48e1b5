#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Kestrum::Managers {

// One product as the store reports it: store product id, local price, ISO currency code.
struct ProductDetails {
  std::optional<std::string> storeProductId;
  double localPrice = 0.0;
  std::optional<std::string> currencyCode;
};

// What the store reports for a completed purchase.
struct PurchaseRecord {
  std::string productId;
  std::string transactionId;
  std::string storeId;  // which store handled it
  double localPrice = 0.0;
  std::string currencyCode;
};

enum class PurchaseFailureReason { UserCancelled, Other };

using PurchaseSucceeded = std::function<void(const PurchaseRecord&)>;
using PurchaseFailed = std::function<void(PurchaseFailureReason)>;

// What the container hands out for the store catalogue.
class IIAPManager {
 public:
  virtual ~IIAPManager() = default;
  virtual ProductDetails GetProductDetails(int storeIdIndex) = 0;
  // False when the store is not ready (neither action will run); otherwise exactly one runs later.
  virtual bool BuyProduct(int storeIdIndex, PurchaseSucceeded onSuccess,
                          PurchaseFailed onFailure) = 0;
  virtual const std::vector<float>& PricesInDollars() const = 0;
};

}  // namespace Kestrum::Managers
