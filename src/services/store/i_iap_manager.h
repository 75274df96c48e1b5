#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "level/store_product_type.h"

namespace Kestrum::Managers {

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
