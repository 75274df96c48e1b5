/*
 * Runs the product catalogue on top of the platform's store and sees each completed purchase
 * through to its credit, across restarts too. Awake registers what the products give and then
 * starts the store; BuyProduct keeps the offer on disk and remembers the waiting shop in memory.
 * Completions from a purchase, from the store's start and from a late registration all meet in
 * OnPurchaseCompleted. That method saves the purchase as pending, credits it, lists its
 * transaction as granted, and tells the store it is finished last. The pending list, the granted
 * list and the offer notes are JSON texts in the preferences.
 */
#include "services/store/iap_manager.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/debug/debug.h"
#include "core/di/app_services.h"
#include "core/profile/player_data_manager.h"
#include "platform/services/platform_services.h"
#include "platform/settings/settings_keys.h"
#include "services/ads/ads_manager.h"
#include "services/ads/no_ads_purchase_handler.h"
#include "services/store/coin_credit.h"

namespace plumvale {

using Kestrum::Managers::PurchaseFailureReason;
using Kestrum::Managers::PurchaseRecord;

// The place in this list is the StoreProductType value, which also indexes priceDollar and keys
// credits_, so a new id must go in at its enum place. Too few entries would still compile and
// leave null pointers at the end.
const std::array<const char*, IAPManager::PRODUCT_COUNT> IAPManager::productIds = {
    "jewelstore_coin_1_plumvale",
    "jewelstore_coin_2_plumvale",
    "jewelstore_coin_3_plumvale",
    "jewelstore_coin_4_plumvale",
    "jewelstore_coin_5_plumvale",
    "pack_starter_plumvale",
    "pack_bomb_plumvale",
    "pack_hammer_plumvale",
    "pack_column_plumvale",
    "pack_row_plumvale",
    "christmas_pack_plumvale",
    "sale_bundle_plumvale",
    "special_bundle_plumvale",
    "booster_bundle_plumvale",
    "vip_bundle_plumvale",
    "vvip_bundle_plumvale",
    "step_package_1_plumvale",
    "step_package_2_plumvale",
    "step_package_3_plumvale",
    "step_package_4_plumvale",
    "step_package_5_plumvale",
    "christmas_pack_1_plumvale",
    "christmas_pack_2_plumvale",
    "no_ads",
    "extra_moves"};

// A product missing from this list is registered with the store as consumable.
const std::vector<StoreProductType> IAPManager::NonConsumables = {StoreProductType::NoAds};

namespace {
// Guards the array accesses below, since product indexes arrive as plain ints from callers.
bool InCatalogue(int index) { return index >= 0 && index < IAPManager::PRODUCT_COUNT; }

// Filled by position, so the order must follow the fields of Kestrum's PurchaseRecord.
PurchaseRecord FromStore(const platform::PurchaseRecord& r) {
  return {r.productId, r.transactionId, r.storeId, r.localizedPrice, r.isoCurrencyCode};
}
}  // namespace

void IAPManager::Awake() {
  SceneSingleton<IAPManager>::Awake();
  // Every product sold here is credited by this layer, with or without its shop on screen: a
  // purchase completed after a restart gives what the shop offered.
  SetProductCredit(StoreProductType::NoAds,
                   [](const PurchaseRecord& purchase, const std::string& offerNote) {
                     NoAdsPurchaseHandler::CreditNoAds(purchase, offerNote);
                     return true;
                   });
  // Registered before Initialize, because purchases left from the last run are credited as soon as
  // the store is ready and need their credits by then.
  CoinCredit::RegisterCredits(*this);
  Initialize();
}

void IAPManager::OnDestroy() {
  *alive_ = false;
  SceneSingleton<IAPManager>::OnDestroy();
}

// Asked for afresh on each call, as the platform services may be absent or replaced. A null result
// means there are none, and callers such as BuyProduct then decline.
platform::StoreService* IAPManager::Store() const {
  platform::PlatformServices* services = AppServices::Get();
  return services == nullptr ? nullptr : &services->Store();
}

void IAPManager::Initialize() {
  platform::StoreService* store = Store();
  // Having no platform counts as a failed start. registeredWith_ is left alone, so a later call
  // can still start the store.
  if (store == nullptr) {
    Initializing = false;
    IsStoreInitFailed = true;
    return;
  }
  // A repeated call is ignored while the same store is starting or ready. After a failure, or with
  // another store object, the start runs again.
  if (registeredWith_ == store && (Initializing || IsStoreInitialized)) return;
  registeredWith_ = store;
  IsStoreInitialized = false;
  IsStoreInitFailed = false;
  // The state is settled before the store is called, so an answer arriving within that call is not
  // overwritten.
  Initializing = true;
  std::vector<platform::ProductDefinition> products;
  for (int i = 0; i < PRODUCT_COUNT; ++i) {
    const bool nonConsumable = std::find(NonConsumables.begin(), NonConsumables.end(),
                                         static_cast<StoreProductType>(i)) != NonConsumables.end();
    products.push_back(
        {productIds[static_cast<std::size_t>(i)],
         nonConsumable ? platform::ProductKind::NonConsumable : platform::ProductKind::Consumable});
  }
  std::weak_ptr<bool> alive = alive_;
  store->Initialize(
      std::move(products),
      [this, alive] {
        if (!alive.expired()) OnStoreReady();
      },
      [this, alive](const std::string& why) {
        if (alive.expired()) return;
        Debug::LogWarning("[IAP] the store did not start: " + why);
        Initializing = false;
        IsStoreInitFailed = true;
      });
}

void IAPManager::OnStoreReady() {
  Initializing = false;
  // Set before the kept purchases are credited: CoinCredit asks for product details on the way and
  // gets empty ones while this is false.
  IsStoreInitialized = true;
  platform::StoreService* store = Store();
  // Purchases the last run could not credit: kept by us, or still unfinished at the store.
  std::vector<PurchaseRecord> pending = PendingPurchases();
  for (const auto& r : store->UnfinishedPurchases()) {
    // The same purchase can be in both lists; the transaction id matches them up, and our own
    // saved record is the one kept.
    const bool known = std::any_of(pending.begin(), pending.end(), [&](const PurchaseRecord& p) {
      return p.transactionId == r.transactionId;
    });
    if (!known) pending.push_back(FromStore(r));
  }
  // Walks a local copy, because each credit rewrites the saved list.
  for (const auto& p : pending) OnPurchaseCompleted(p);
  // The store remembers non-consumables even when the preferences were lost.
  const auto owned = store->OwnedNonConsumables();
  // Comes after the pending purchases, so a no-ads purchase still waiting gets its full credit
  // first. This step restores the mode alone and counts no payment.
  if (std::find(owned.begin(), owned.end(),
                productIds[static_cast<int>(StoreProductType::NoAds)]) != owned.end() &&
      !AdsManager::Instance().GetNoAdsMode()) {
    Debug::Log("[IAP] the store says no-ads is owned: no-ads mode restored");
    AdsManager::Instance().SetNoAdsMode(true);
  }
}

// An empty string stands for a store that is not ready, an index outside the catalogue or a
// product the store does not know.
std::string IAPManager::GetProductPrice(int storeIdIndex) const {
  platform::StoreService* store = Store();
  if (!IsStoreInitialized || store == nullptr || !InCatalogue(storeIdIndex)) return {};
  const platform::StoreProduct* p =
      store->GetProduct(productIds[static_cast<std::size_t>(storeIdIndex)]);
  return p == nullptr ? std::string() : p->localizedPriceString;
}

// Puts a space between a one-character currency sign and the number: "$4.99" becomes "$ 4.99".
// "4,99 €" starts with a digit and "US$4.99" has a letter second, so both come back unchanged.
std::string IAPManager::GetPrettyLocalizedPriceString(const std::string& price) {
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (price.empty() || digit(price[0])) return price;
  // The first character, however many bytes it takes ("€" is three).
  const auto lead = static_cast<unsigned char>(price[0]);
  // The lead byte of a UTF-8 character tells its length. For "€4.99" it is 0xE2, so the sign takes
  // 3 bytes and the digit is looked for at index 3. The byte is compared as unsigned because a
  // plain char may be negative.
  std::size_t first = 1;
  if (lead >= 0xF0)
    first = 4;
  else if (lead >= 0xE0)
    first = 3;
  else if (lead >= 0xC0)
    first = 2;
  // The length is tested first, so a price that is nothing but a sign is not read past its end.
  if (price.size() <= first || !digit(price[first])) return price;
  return price.substr(0, first) + " " + price.substr(first);
}

// Knowing the product is not enough; the store must also report it as purchasable at present.
bool IAPManager::AvailableToPurchaseProduct(int storeIdIndex) const {
  platform::StoreService* store = Store();
  if (!IsStoreInitialized || store == nullptr || !InCatalogue(storeIdIndex)) return false;
  const platform::StoreProduct* p =
      store->GetProduct(productIds[static_cast<std::size_t>(storeIdIndex)]);
  return p != nullptr && p->availableToPurchase;
}

Kestrum::Managers::ProductDetails IAPManager::GetProductDetails(int storeIdIndex) {
  platform::StoreService* store = Store();
  if (!IsStoreInitialized || store == nullptr || !InCatalogue(storeIdIndex)) return {};
  const platform::StoreProduct* p =
      store->GetProduct(productIds[static_cast<std::size_t>(storeIdIndex)]);
  if (p == nullptr) return {};
  return {p->id, p->localizedPrice, p->isoCurrencyCode};
}

// The reverse of productIds. -1 tells OnPurchaseCompleted that the id is not ours.
int IAPManager::GetIndexForProductId(const std::string& productId) {
  for (int i = 0; i < PRODUCT_COUNT; ++i)
    if (productId == productIds[static_cast<std::size_t>(i)]) return i;
  return -1;
}

bool IAPManager::BuyProduct(int storeIdIndex, Kestrum::Managers::PurchaseSucceeded onSuccess,
                            Kestrum::Managers::PurchaseFailed onFailure) {
  // The empty note is not neutral: it also removes a note kept from an earlier offer of this
  // product.
  return BuyProduct(storeIdIndex, std::string(), std::move(onSuccess), std::move(onFailure));
}

bool IAPManager::BuyProduct(int storeIdIndex, const std::string& offerNote,
                            Kestrum::Managers::PurchaseSucceeded onSuccess,
                            Kestrum::Managers::PurchaseFailed onFailure) {
  platform::StoreService* store = Store();
  // Refused before anything is saved or remembered, so after false neither action runs and there
  // is nothing to undo.
  if (!IsStoreInitialized || store == nullptr || !InCatalogue(storeIdIndex)) return false;
  const std::string productId = productIds[static_cast<std::size_t>(storeIdIndex)];
  // On disk before the store takes the purchase: a completion after a kill still finds it. A
  // purchase without a note is credited as its product's table offer, not as an older one.
  if (!offerNote.empty() || !OfferNote(productId).empty()) {
    SetOfferNote(productId, offerNote);
    PlayerDataManager::Prefs().Flush();
  }
  // Filled before the store is asked, so an answer within the call finds its shop.
  waiting_ = {productId, std::move(onSuccess), std::move(onFailure)};
  std::weak_ptr<bool> alive = alive_;
  store->Purchase(
      productId,
      [this, alive](const platform::PurchaseRecord& r) {
        if (!alive.expired()) OnPurchaseCompleted(FromStore(r));
      },
      [this, alive](const std::string& failedId, platform::PurchaseFailureReason reason) {
        if (alive.expired()) return;
        Debug::LogWarning(std::string("[IAP] purchase of ") + failedId +
                          " failed: " + platform::PurchaseFailureReasonName(reason));
        // A failure of some other product is logged and changes nothing for the shop that is
        // waiting now.
        if (waiting_.productId != failedId) return;
        // Nothing was bought: the offer goes with the purchase (one already under way keeps it).
        if (reason != platform::PurchaseFailureReason::ExistingPurchasePending)
          SetOfferNote(failedId, {});
        // The action is moved out and the slot cleared before it runs; otherwise a shop that
        // starts a new purchase from its failure action would have that purchase's entry wiped.
        auto onFailed = std::move(waiting_.onFailure);
        waiting_ = {};
        if (onFailed)
          onFailed(reason == platform::PurchaseFailureReason::UserCancelled
                       ? PurchaseFailureReason::UserCancelled
                       : PurchaseFailureReason::Other);
      });
  return true;
}

void IAPManager::SetProductCredit(StoreProductType product, ProductCredit credit) {
  credits_[static_cast<int>(product)] = std::move(credit);
  // A credit registered after the store is up picks up the purchases kept for it right away.
  // Before that, OnStoreReady goes through them.
  if (IsStoreInitialized) CreditPending();
}

void IAPManager::SetProductCredit(StoreProductType product,
                                  Kestrum::Managers::PurchaseSucceeded credit) {
  // Adapts a credit that needs no offer: the note is dropped and the purchase reported as
  // credited, so it leaves the pending list.
  SetProductCredit(
      product, [credit = std::move(credit)](const PurchaseRecord& purchase, const std::string&) {
        if (credit) credit(purchase);
        return true;
      });
}

std::string IAPManager::OfferNote(const std::string& productId) const {
  const auto doc =
      nlohmann::json::parse(PlayerDataManager::Prefs().GetString(OfferNotesKey), nullptr, false);
  // Missing, broken or non-text entries all read as no note, which leads to the product's table
  // offer.
  if (!doc.is_object() || !doc.contains(productId) || !doc[productId].is_string()) return {};
  return doc[productId].get<std::string>();
}

void IAPManager::SetOfferNote(const std::string& productId, const std::string& note) const {
  platform::Preferences& prefs = PlayerDataManager::Prefs();
  auto doc = nlohmann::json::parse(prefs.GetString(OfferNotesKey), nullptr, false);
  // Text that does not parse is replaced by an empty object, since setting or erasing a key on a
  // discarded value would throw.
  if (!doc.is_object()) doc = nlohmann::json::object();
  if (note.empty())
    doc.erase(productId);
  else
    doc[productId] = note;
  // Nothing is flushed here; BuyProduct and OnPurchaseCompleted do that themselves where the order
  // on disk matters.
  prefs.SetString(OfferNotesKey, doc.dump());
}

void IAPManager::CreditPending() {
  for (const auto& p : PendingPurchases()) {
    const int n = GetIndexForProductId(p.productId);
    // Purchases whose product has no credit yet are left in the list. An id outside the catalogue
    // gives -1, which finds no credit either.
    if (credits_.count(n) != 0) OnPurchaseCompleted(p);
  }
}

std::vector<PurchaseRecord> IAPManager::PendingPurchases() const {
  std::vector<PurchaseRecord> out;
  const auto doc = nlohmann::json::parse(PlayerDataManager::Prefs().GetString(PendingPurchasesKey),
                                         nullptr, false);
  if (!doc.is_array()) return out;
  for (const auto& e : doc) {
    // The product id and the transaction id are required, since crediting and matching rest on
    // them. Store, price and currency fall back to empty or zero when absent.
    if (!e.is_object() || !e.contains("product") || !e["product"].is_string() ||
        !e.contains("transaction") || !e["transaction"].is_string())
      continue;
    PurchaseRecord r;
    r.productId = e["product"].get<std::string>();
    r.transactionId = e["transaction"].get<std::string>();
    r.storeId = e.value("store", std::string());
    r.localPrice = e.value("price", 0.0);
    r.currencyCode = e.value("currency", std::string());
    out.push_back(std::move(r));
  }
  return out;
}

// Rewrites the whole list. The keys must stay those PendingPurchases reads, or purchases saved
// earlier are skipped.
void IAPManager::SavePending(const std::vector<PurchaseRecord>& pending) const {
  nlohmann::json doc = nlohmann::json::array();
  for (const auto& r : pending)
    doc.push_back({{"product", r.productId},
                   {"transaction", r.transactionId},
                   {"store", r.storeId},
                   {"price", r.localPrice},
                   {"currency", r.currencyCode}});
  PlayerDataManager::Prefs().SetString(PendingPurchasesKey, doc.dump());
}

// Text that is not an array gives an empty list, so no transaction then counts as granted.
std::vector<std::string> IAPManager::GrantedTransactions() const {
  std::vector<std::string> out;
  const auto doc = nlohmann::json::parse(
      PlayerDataManager::Prefs().GetString(GrantedTransactionsKey), nullptr, false);
  if (doc.is_array())
    for (const auto& e : doc)
      if (e.is_string()) out.push_back(e.get<std::string>());
  return out;
}

void IAPManager::OnPurchaseCompleted(const PurchaseRecord& purchase) {
  platform::StoreService* store = Store();
  // Does nothing without a store or a transaction id, so each path below can call it freely.
  auto finish = [&] {
    if (store != nullptr && !purchase.transactionId.empty())
      store->FinishTransaction(purchase.transactionId);
  };
  const int n = GetIndexForProductId(purchase.productId);
  if (n < 0) {
    Debug::LogWarning("[IAP] the store completed " + purchase.productId +
                      ", which is not in the catalogue; nothing credited");
    // Finished although nothing was credited, so that it does not stay among the store's
    // unfinished purchases.
    finish();
    return;
  }
  const auto granted = GrantedTransactions();
  if (!purchase.transactionId.empty() &&
      std::find(granted.begin(), granted.end(), purchase.transactionId) != granted.end()) {
    finish();  // credited before the store heard it was finished
    return;
  }
  // A completion at start may come before the profile's own start: it is read first, so the
  // credit adds to the stored balance instead of writing over it.
  if (AppServices::Get() != nullptr) PlayerDataManager::Instance().LoadProfile();
  platform::Preferences& prefs = PlayerDataManager::Prefs();
  auto pending = PendingPurchases();
  const auto same = [&](const PurchaseRecord& p) {
    return p.transactionId == purchase.transactionId;
  };
  // Saved and flushed before the credit runs: after a kill in between, the next start finds it
  // here. A purchase being retried is already in the list and is not added twice.
  if (std::none_of(pending.begin(), pending.end(), same)) {
    pending.push_back(purchase);
    SavePending(pending);
    prefs.Flush();
  }

  // 1. The contents, by product id: the product's own credit, else the waiting shop's action.
  Waiting shop;
  // A completion of another product, such as one left from the last run, leaves the waiting shop
  // in its place. The slot is emptied before any action runs, so an action may start a new
  // purchase.
  if (waiting_.productId == purchase.productId) {
    shop = std::move(waiting_);
    waiting_ = {};
  }
  const auto standing = credits_.find(n);
  // An entry can exist and still hold an empty function, so both are tested.
  const bool hasStanding = standing != credits_.end() && standing->second;
  // Returns without finishing the transaction, so the purchase stays in our list and open at the
  // store until SetProductCredit brings a credit for it.
  if (!hasStanding && !shop.onSuccess) {
    Debug::LogWarning("[IAP] " + purchase.productId +
                      " completed with no shop to credit it; kept until one does");
    return;
  }
  {
    // The credit, the catalogue's steps and the lists reach disk in one write.
    platform::Preferences::Batch onePiece(prefs);
    if (hasStanding) {
      // False means not yet, for example a coin product whose record is missing from the table.
      // The purchase and its note both stay, so the next try still credits what was offered.
      if (!standing->second(purchase, OfferNote(purchase.productId))) {
        Debug::LogWarning("[IAP] " + purchase.productId +
                          " cannot be credited yet; kept until the next start");
        if (shop.onFailure) shop.onFailure(PurchaseFailureReason::Other);
        return;
      }
    } else {
      // Emptied as it is called, so the shop's action, which was the credit itself here, does not
      // run a second time further down.
      std::exchange(shop.onSuccess, nullptr)(purchase);
    }
    std::erase_if(pending, same);
    SavePending(pending);
    auto grantedNow = granted;
    grantedNow.push_back(purchase.transactionId);
    // The newest transactions sit at the end, so the surplus is cut from the front: were the limit
    // 3, a, b, c, d would become b, c, d.
    if (grantedNow.size() > static_cast<std::size_t>(GrantedTransactionsKept))
      grantedNow.erase(grantedNow.begin(), grantedNow.end() - GrantedTransactionsKept);
    prefs.SetString(GrantedTransactionsKey, nlohmann::json(grantedNow).dump());
    // Dropped once the credit has succeeded; kept longer, it could decide what the next purchase
    // of this product gives.
    SetOfferNote(purchase.productId, {});
    // The shop, if it still waits, shows what was credited.
    if (shop.onSuccess) shop.onSuccess(purchase);
    // 2 to 4. The spending total and the recent purchases.
    PlayerDataManager& profile = PlayerDataManager::Instance();
    // The running total adds the catalogue's dollar price, so that purchases in different
    // currencies add up. The revenue event below reports the store's local price with its
    // currency.
    profile.PayTotalDollar += priceDollar[static_cast<std::size_t>(n)];
    profile.RecordPurchasedProduct(n);
    profile.SavePayInfo();
    // 5. The revenue event.
    if (platform::PlatformServices* services = AppServices::Get()) {
      platform::AttributionEvent event;
      event.eventToken =
          services->AppSettings().GetString(platform::settings_keys::ATTRIBUTION_PURCHASE_TOKEN);
      event.revenue = purchase.localPrice;
      event.currency = purchase.currencyCode;
      event.transactionId = purchase.transactionId;
      services->Attribution().TrackEvent(event);
    }
    // 6. No interstitial right after a purchase.
    AdsManager::Instance().ResetAdTime();
    prefs.Flush();
  }
  // The store forgets the purchase once told it is finished: the credit is on disk first.
  prefs.FlushAndWait();
  // If the game is killed before this call, the store still holds the purchase as unfinished. The
  // granted list then recognises its transaction at the next start, and it is finished without a
  // second credit.
  finish();
}

}  // namespace plumvale
