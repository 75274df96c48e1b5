#include "services/store/iap_manager.h"

namespace plumvale {

Kestrum::Managers::ProductDetails IAPManager::GetProductDetails(int storeIdIndex) {
  if (!IsStoreInitialized || storeIdIndex < 0 || storeIdIndex >= PRODUCT_COUNT) return {};
  return {};
}

bool IAPManager::BuyProduct(int /*storeIdIndex*/,
                            Kestrum::Managers::PurchaseSucceeded /*onSuccess*/,
                            Kestrum::Managers::PurchaseFailed /*onFailure*/) {
  return false;  // the store is not ready: neither action will run
}

}  // namespace plumvale
