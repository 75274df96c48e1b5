/*
 * Simulates a store: it matches the app's catalogue against prices from the settings, runs
 * purchases through a confirmation card and keeps ownership and unfinished purchases in an account
 * file. Results are not delivered from inside the calls; Later queues them as timers and Update
 * runs those that are due, so the owner must keep calling Update. A purchase goes from the checks
 * in Purchase to the presenter's card, then to the account file, and only then to the success
 * callback. FinishTransaction ends it by removing its unfinished record.
 */
#include "platform/services/store_service.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "platform/clock/clock.h"
#include "platform/files/files.h"
#include "platform/log/log.h"
#include "platform/settings/settings.h"
#include "platform/settings/settings_keys.h"

namespace platform {

// The switch has no default, so a compiler that checks enum switches can point out a new reason
// without a name; the last return covers values outside the enum.
const char* PurchaseFailureReasonName(PurchaseFailureReason reason) {
  switch (reason) {
    case PurchaseFailureReason::PurchasingUnavailable:
      return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending:
      return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable:
      return "ProductUnavailable";
    case PurchaseFailureReason::PaymentDeclined:
      return "PaymentDeclined";
    case PurchaseFailureReason::UserCancelled:
      return "UserCancelled";
    case PurchaseFailureReason::DuplicateTransaction:
      return "DuplicateTransaction";
    case PurchaseFailureReason::Unknown:
      return "Unknown";
  }
  return "Unknown";
}

std::vector<StorePrice> StoreService::PricesFromSettings(const Settings& settings) {
  std::vector<StorePrice> out;
  auto list = settings.GetJson(settings_keys::STORE_PRODUCTS);
  if (!list || !list->is_array()) {
    Log::Warning("no simulated store prices in the settings; the store knows no products");
    return out;
  }
  for (const auto& item : *list) {
    if (!item.is_object() || !item.contains("id") || !item["id"].is_string()) continue;
    StorePrice p;
    p.id = item["id"].get<std::string>();
    p.price = item.value("price", 0.0);
    p.currency = item.value("currency", std::string("USD"));
    p.available = item.value("available", true);
    if (item.contains("price_text") && item["price_text"].is_string()) {
      p.priceText = item["price_text"].get<std::string>();
    } else {
      char buf[32];
      // A price of 4.99 with no price_text and no currency becomes "4.99 USD".
      std::snprintf(buf, sizeof buf, "%.2f %s", p.price, p.currency.c_str());
      p.priceText = buf;
    }
    out.push_back(std::move(p));
  }
  return out;
}

StoreService::StoreService(const Clock& clock, ServicePresenter& presenter,
                           std::vector<StorePrice> prices, double initSeconds)
    : clock_(clock), presenter_(presenter), initSeconds_(initSeconds) {
  // std::move only casts; p.id is read as the key before the assignment moves p. When an id
  // appears twice, the later entry replaces the earlier.
  for (auto& p : prices) prices_[p.id] = std::move(p);
}

void StoreService::Later(std::function<void()> action, double delay) {
  timers_.push_back({clock_.RealtimeSinceStartup() + delay, std::move(action)});
}

void StoreService::Initialize(std::vector<ProductDefinition> products,
                              std::function<void()> onReady,
                              std::function<void(const std::string&)> onFailed) {
  // starting_ covers the wait before the timer fires, ready_ the time after it.
  if (ready_ || starting_) {
    Log::Warning("store: already started");
    return;
  }
  starting_ = true;
  Later(
      [this, products = std::move(products), onReady = std::move(onReady),
       onFailed = std::move(onFailed)] {
        starting_ = false;
        products_.clear();
        for (const auto& def : products) {
          auto it = prices_.find(def.id);
          if (it == prices_.end()) {
            Log::Warning("store: product " + def.id + " has no price; unknown to the store");
            continue;
          }
          StoreProduct p;
          p.id = def.id;
          p.kind = def.kind;
          p.localizedPriceString = it->second.priceText;
          p.localizedPrice = it->second.price;
          p.isoCurrencyCode = it->second.currency;
          p.availableToPurchase = it->second.available;
          products_[def.id] = std::move(p);
        }
        // An empty catalogue is not a failure, and neither is one where only some products have
        // prices. After a failure ready_ and starting_ are both false, so Initialize may be called
        // again.
        if (products_.empty() && !products.empty()) {
          if (onFailed) onFailed("no products available");
          return;
        }
        ready_ = true;
        if (onReady) onReady();
      },
      initSeconds_);
}

// The pointer stays valid for the store's lifetime: a std::map does not move its nodes, and
// products_ is not rebuilt once ready_ is set. The record's transactionId changes with each
// confirmed purchase.
const StoreProduct* StoreService::GetProduct(const std::string& productId) const {
  if (!ready_) return nullptr;
  auto it = products_.find(productId);
  return it == products_.end() ? nullptr : &it->second;
}

std::vector<StoreProduct> StoreService::Products() const {
  std::vector<StoreProduct> out;
  for (const auto& [id, p] : products_) out.push_back(p);
  return out;
}

bool StoreService::Owns(const std::string& productId) const {
  auto it = owned_.find(productId);
  return it != owned_.end() && it->second;
}

std::vector<std::string> StoreService::OwnedNonConsumables() const {
  std::vector<std::string> out;
  for (const auto& [id, owned] : owned_)
    if (owned) out.push_back(id);
  return out;
}

void StoreService::SetAccountFile(std::string path) {
  accountFile_ = std::move(path);
  LoadAccount();
}

void StoreService::LoadAccount() {
  // Whatever was held in memory is dropped first, so set the file before the first purchase.
  owned_.clear();
  unfinished_.clear();
  if (accountFile_.empty() || !Files::Exists(accountFile_)) return;
  auto text = Files::ReadText(accountFile_);
  // With exceptions off, empty or broken text parses to a discarded value, which fails the
  // is_object test below like any other non-object.
  nlohmann::json doc = nlohmann::json::parse(text ? *text : std::string(), nullptr, false);
  if (!doc.is_object()) {
    Log::Warning("store: the account file " + accountFile_ + " does not read; starting empty");
    return;
  }
  if (doc.contains("owned") && doc["owned"].is_array())
    for (const auto& id : doc["owned"])
      if (id.is_string()) owned_[id.get<std::string>()] = true;
  if (doc.contains("unfinished") && doc["unfinished"].is_array()) {
    for (const auto& u : doc["unfinished"]) {
      if (!u.is_object() || !u.contains("product") || !u["product"].is_string() ||
          !u.contains("transaction") || !u["transaction"].is_string())
        continue;
      PurchaseRecord r;
      r.productId = u["product"].get<std::string>();
      r.storeId = STORE_ID;
      r.transactionId = u["transaction"].get<std::string>();
      r.localizedPrice = u.value("price", 0.0);
      r.isoCurrencyCode = u.value("currency", std::string());
      unfinished_.push_back(std::move(r));
    }
  }
  nextTransaction_ = doc.value("next_transaction", std::uint64_t{1});
}

void StoreService::SaveAccount() const {
  if (accountFile_.empty()) return;
  nlohmann::json doc;
  doc["owned"] = OwnedNonConsumables();
  doc["unfinished"] = nlohmann::json::array();
  for (const auto& r : unfinished_)
    doc["unfinished"].push_back({{"product", r.productId},
                                 {"transaction", r.transactionId},
                                 {"price", r.localizedPrice},
                                 {"currency", r.isoCurrencyCode}});
  // Already the next free number, so ids are not reused after a restart.
  doc["next_transaction"] = nextTransaction_;
  if (!Files::WriteAtomic(accountFile_, doc.dump()))
    Log::Error("store: the account file " + accountFile_ + " was not written");
}

void StoreService::FinishTransaction(const std::string& transactionId) {
  const auto before = unfinished_.size();
  std::erase_if(unfinished_,
                [&](const PurchaseRecord& r) { return r.transactionId == transactionId; });
  // An unknown id removes nothing and causes no write.
  if (unfinished_.size() != before) SaveAccount();
}

void StoreService::Purchase(const std::string& productId, SuccessCallback onSuccess,
                            FailureCallback onFailure) {
  // Even refusals go through Later, so onFailure does not run before Purchase has returned.
  auto fail = [this, productId, onFailure](PurchaseFailureReason reason) {
    Later([productId, onFailure, reason] {
      if (onFailure) onFailure(productId, reason);
    });
  };
  if (!ready_) return fail(PurchaseFailureReason::PurchasingUnavailable);
  if (purchasing_) return fail(PurchaseFailureReason::ExistingPurchasePending);
  const StoreProduct* product = GetProduct(productId);
  if (product == nullptr || !product->availableToPurchase)
    return fail(PurchaseFailureReason::ProductUnavailable);
  // Only non-consumables are refused a second time; consumables and subscriptions can be bought
  // again.
  if (product->kind == ProductKind::NonConsumable && Owns(productId)) {
    return fail(PurchaseFailureReason::DuplicateTransaction);
  }
  // Blocks further purchases until the card is answered. It is cleared before the result is
  // delivered, so a callback may start the next purchase.
  purchasing_ = true;
  PurchaseCardRequest card{productId, product->localizedPriceString};
  presenter_.ShowPurchaseCard(card, [this, productId, onSuccess,
                                     onFailure](PurchaseCardOutcome outcome) {
    purchasing_ = false;
    if (outcome != PurchaseCardOutcome::Confirmed) {
      auto reason = outcome == PurchaseCardOutcome::Cancelled
                        ? PurchaseFailureReason::UserCancelled
                        : PurchaseFailureReason::PaymentDeclined;
      Later([productId, onFailure, reason] {
        if (onFailure) onFailure(productId, reason);
      });
      return;
    }
    StoreProduct& p = products_[productId];
    char tx[48];
    // The first two purchases of a new account get SIM.00000001 and SIM.00000002.
    std::snprintf(tx, sizeof tx, "SIM.%08llu", static_cast<unsigned long long>(nextTransaction_++));
    p.transactionId = tx;
    if (p.kind == ProductKind::NonConsumable) owned_[productId] = true;
    PurchaseRecord record{productId, STORE_ID, p.transactionId, p.localizedPrice,
                          p.isoCurrencyCode};
    unfinished_.push_back(record);
    // Saved before success is queued: if the app stops in between, the purchase is loaded as
    // unfinished at the next start.
    SaveAccount();
    Later([record, onSuccess] {
      if (onSuccess) onSuccess(record);
    });
  });
}

void StoreService::Update() {
  double now = clock_.RealtimeSinceStartup();
  std::vector<Timed> due;
  std::vector<Timed> later;
  for (auto& t : timers_) (t.due <= now ? due : later).push_back(std::move(t));
  // timers_ is replaced before the actions run, so an action that calls Later adds to the new list
  // and cannot disturb the loop below; its timer waits for the next Update even with no delay. Due
  // actions run in the order they were queued, not by due time.
  timers_ = std::move(later);
  for (auto& t : due) t.action();
}

}  // namespace platform
