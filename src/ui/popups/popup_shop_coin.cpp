/*
 * Fills the coin shop when it opens, sells its coin rows and gives the daily free coins. A press
 * travels from a row number through two parallel lists to a record key and a store product,
 * becomes a CoinOffer and goes to ShopStore::Buy, whose callbacks come back to the row handlers.
 * purchaseReachedStep remembers how far the player got, so that closing can report the visit when
 * no purchase has done so. Store and advert answers may arrive after the popup is gone, so their
 * callbacks hold a Ref and test it before touching the popup.
 */
#include "ui/popups/popup_shop_coin.h"

#include <algorithm>
#include <cstdio>

#include "core/analytics/app_event_common_parameters.h"
#include "core/analytics/app_event_manager.h"
#include "core/events/period_event_data.h"
#include "core/net/server_data_table.h"
#include "core/profile/player_data_manager.h"
#include "core/scenes/scene_control_manager.h"
#include "platform/clock/date_time.h"
#include "platform/prefs/preferences.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "play/game_main.h"
#include "services/ads/ads_manager.h"
#include "services/store/coin_credit.h"
#include "services/store/iap_manager.h"
#include "services/store/offer_tables.h"
#include "ui/localisation/localizing_string_manager.h"
#include "ui/popup_manager.h"
#include "ui/popups/items_shop_coin_package.h"
#include "ui/popups/shop_store.h"
#include "ui/ui_manager.h"

namespace plumvale {

namespace {
using Step = app_event::PurchaseReachedStep;

// Null in gives null out, so it can wrap a child lookup that found nothing. A text on the object
// itself wins over one further down.
platform::Text* TextIn(platform::GameObject* go) {
  if (go == nullptr) return nullptr;
  if (auto* text = go->GetComponent<platform::Text>()) return text;
  return go->GetComponentInChildren<platform::Text>(true);
}

// Whole seconds, with the fraction dropped: 2.9 seconds gives 2. It reads the system clock
// directly, so replacing `clock` does not alter the times sent to analytics.
int SecondsSince(std::chrono::system_clock::time_point since) {
  return static_cast<int>(
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now() - since)
          .count());
}

// The claim stamp is both written and judged through this one clock; using another on either side
// would compare days from two different clocks.
const platform::Clock& ShopClock() {
  return PopupShopCoin::clock != nullptr ? *PopupShopCoin::clock : PlayerDataManager::AppClock();
}

// Two decimals whatever the price: 5 gives "5.00". snprintf cuts anything longer than the buffer
// instead of writing past it.
std::string DollarText(float price) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(price));
  return text;
}

// Asks whether the manager exists first, so Instance() is not reached without one.
bool InGameScene() {
  return SceneControlManager::IsInstantiated() &&
         SceneControlManager::Instance().CurrentSceneType == SceneType::Game;
}
}  // namespace

// One table shared by every shop popup, built on the first call. It is returned by reference, so
// what SetBundles writes is seen by later callers.
std::array<ShopCoinPackageData, PopupShopCoin::PACKAGE_COUNT>&
PopupShopCoin::shopCoinPackageData() {
  // The names are the shop's, replaced at each opening; the contents are the store's table.
  static std::array<ShopCoinPackageData, PACKAGE_COUNT> data = OfferTables::Bundles();
  return data;
}

// A copy, so changes by the caller do not reach the shared table. The localized name in it is the
// one SetBundles last wrote.
ShopCoinPackageData PopupShopCoin::GetShopCoinPackageDataGameResult() {
  return shopCoinPackageData()[0];
}

// Tests the direct children before going deeper, so a near match wins over a nested one of the
// same name: with children A (holding an X) and X, it returns the direct X. The parent itself is
// not tested. A null parent gives null, which lets one lookup feed the next.
platform::GameObject* PopupShopCoin::FindChildByNameRecursive(platform::GameObject* parent,
                                                              const std::string& name) {
  if (parent == nullptr) return nullptr;
  platform::Transform& t = parent->GetTransform();
  for (int i = 0; i < t.ChildCount(); ++i)
    if (platform::Transform* child = t.GetChild(i); child->GetGameObject()->GetName() == name)
      return child->GetGameObject();
  // Goes down subtree by subtree, and the first subtree with a match wins, even if a later one
  // holds the name at a shallower level.
  for (int i = 0; i < t.ChildCount(); ++i)
    if (platform::GameObject* found =
            FindChildByNameRecursive(t.GetChild(i)->GetGameObject(), name))
      return found;
  return nullptr;
}

// The stamp is written by OnPressDailyFreeCoin after an earned advert. It is parsed with the same
// clock that supplies the current local time.
bool PopupShopCoin::IsDailyFreeCoinDue() {
  const platform::Clock& c = ShopClock();
  const platform::DateTime now = platform::LocalNow(c);
  const std::string stored =
      PlayerDataManager::Prefs().GetString(LAST_DAILY_FREE_COIN_KEY, std::string());
  const auto last = stored.empty() ? std::nullopt : platform::ParseDateTime(stored, c);
  if (!last) return true;  // never claimed, or unreadable: as if claimed a day ago
  return Kestrum::AppEvent::AppEventCommonParameters::IsDifferentDay(*last, now);
}

// The popup kind must be settled before SetBundles, which hands it to the bundle rows, and before
// the shown event, which reports it. SetRecommendations comes before Popup::Start so that the base
// starts with the tween entries already reassigned.
void PopupShopCoin::Start() {
  if (ImageBackBlocking) {
    // Made fully transparent first, so the fade to half opacity starts from nothing.
    ImageBackBlocking->color = {0.0f, 0.0f, 0.0f, 0.0f};
    platform::Tweens::Fade(ImageBackBlocking.Get(), 0.5f, 0.5f);
  }
  if (IsDoubleCoin()) purchaseTypeOfPopup = app_event::PurchaseTypeOfPopup::Double_Coin_Store;
  purchaseReachedStep = Step::PopupOpened;
  SetServerRows();
  SetBundles();
  SetRecommendations();
  Popup::Start();
  AppEventManager::Instance().SendAppEventPurchaseFunnelPopupShown(purchaseTypeOfPopup);
  UIManager::Instance().SetCoinCurrencyMenuLayer(true);
  if (ObjDailyFreeCoin) ObjDailyFreeCoin->SetActive(IsDailyFreeCoinDue());
  // OnEventClose brings the banner back, unless GameMain::main is set.
  AdsManager::Instance().ShowBanner(false);
}

// Three counts run side by side: the record's place in the table, the next free row, and the
// product, which follows the place. The two lists are filled together, so one row number reads
// both.
void PopupShopCoin::SetServerRows() {
  listCoinItemIndex.clear();
  listCoinProductIndex.clear();
  const auto& table = ServerDataTable::Instance().m_dicTableCoin;
  const bool storeReady = ShopStore::IsStoreInitialized();
  int tablePlace = -1;
  for (const auto& [lid, record] : table) {
    // Counted before the hidden check, so a hidden record uses up its place. With views 1, 0, 1
    // the two shown rows sell products 0 and 2, not 0 and 1.
    ++tablePlace;
    if (record.view == 0) continue;
    const std::size_t k = listCoinItemIndex.size();
    if (k >= listItem.size()) break;
    platform::GameObject* row = listItem[k].Get();
    // The row number comes from the list's length, so skipping a null slot would meet the same
    // slot again for the next record. The fill therefore ends here.
    if (row == nullptr) break;
    // A hidden record keeps its product: the catalogue's coin products follow the table.
    const int product = tablePlace < 5 ? tablePlace : -1;
    listCoinItemIndex.push_back(lid);
    listCoinProductIndex.push_back(product);
    row->SetActive(true);
    if (auto* coins = TextIn(FindChildByNameRecursive(row, "Text_Price2")))
      coins->text = std::to_string(record.coin);
    platform::GameObject* buy = FindChildByNameRecursive(row, "Button_Buy");
    platform::Text* buyText = TextIn(buy);
    // The server's dollar price stays on the button while the store is not ready; otherwise the
    // store's localized price replaces it below.
    if (buyText != nullptr) buyText->text = "USD " + DollarText(record.price);
    platform::GameObject* rateGroup = FindChildByNameRecursive(row, "GroupRateMore");
    platform::Text* rateText = TextIn(FindChildByNameRecursive(rateGroup, "Text_RatePercent"));
    // The cast drops the fraction: a rate of 12.9 shows as "12%".
    const std::string rate = std::to_string(static_cast<int>(record.rate)) + "%";
    // The double-coin shop shows the doubled amount, 1000 for a 500 coin record, and leaves the
    // rate group as it was built.
    if (IsDoubleCoin()) {
      if (auto* twice = TextIn(FindChildByNameRecursive(row, "Text_X2")))
        twice->text = std::to_string(record.coin * 2);
    } else if (record.rate != 0.0f) {
      if (rateText != nullptr) rateText->text = rate;
    } else if (rateGroup != nullptr) {
      rateGroup->SetActive(false);
    }
    auto* button = buy != nullptr ? buy->GetComponent<platform::Button>() : nullptr;
    // A record at table place 5 or later has no product: its row still shows coins and a dollar
    // price, but the button is disabled, and OnPressPurchaseButton refuses it as well.
    if (product < 0) {
      if (button != nullptr) button->SetInteractable(false);
    } else if (storeReady) {
      const auto p = static_cast<StoreProductType>(product);
      if (buyText != nullptr) buyText->text = ShopStore::GetPrettyLocalizedPriceString(p);
      if (button != nullptr && !ShopStore::AvailableToPurchaseProduct(p))
        button->SetInteractable(false);
    }
    // The regular shop sets the group both ways, so one built hidden appears when there is a rate.
    // The branch above can only hide it.
    if (coinShopType == CoinShopType::Regular && rateGroup != nullptr) {
      rateGroup->SetActive(record.rate != 0.0f);
      if (record.rate != 0.0f && rateText != nullptr) rateText->text = rate;
    }
  }
  // Starts at the first unfilled row. If the fill ended at a null slot, the check passes over it
  // and the rows behind it are still hidden.
  for (std::size_t k = listCoinItemIndex.size(); k < listItem.size(); ++k)
    if (listItem[k]) listItem[k]->SetActive(false);
}

// Text keys count from 1 and products from 11: bundle 0 takes SHOP_BUNDLE_NAME_1 and product 11,
// bundle 4 takes SHOP_BUNDLE_NAME_5 and product 15. The name is stored even when the bundle's row
// is absent, because the table is read outside this popup too.
void PopupShopCoin::SetBundles() {
  auto& data = shopCoinPackageData();
  auto& strings = LocalizingStringManager::Instance();
  for (int i = 0; i < PACKAGE_COUNT; ++i) {
    data[static_cast<std::size_t>(i)].name =
        strings.GetLangValue("SHOP_BUNDLE_NAME_" + std::to_string(i + 1));
    if (ItemsShopCoinPackage* row = shopCoinPackageBehavior[static_cast<std::size_t>(i)].Get())
      row->SetData(data[static_cast<std::size_t>(i)],
                   static_cast<StoreProductType>(ConvertPackageIndexToProductIndex(i)),
                   coinShopType, purchaseTypeOfPopup);
  }
}

// The binding is optional: without it the pointer keeps its value, null by default, and
// SetRecommendations falls back to the first two bundles. This class does not delete the
// calculator.
void PopupShopCoin::InjectDependencies(platform::DiContainer& container) {
  if (container.HasBinding<IAPRecommendationCalculator>())
    _recommendationCalculator = container.Resolve<IAPRecommendationCalculator>();
}

// Moves the two picked bundles to where the first bundle stood and marks them, then, in the
// regular shop, hands the opening tweens out again so that they follow the new order.
void PopupShopCoin::SetRecommendations() {
  std::pair<int, int> picked{0, 1};
  if (recommendationSource.Replaced()) {
    picked = recommendationSource();
  } else if (_recommendationCalculator != nullptr) {
    _recommendationCalculator->CalculateRecommendations(picked.first, picked.second);
  }
  auto valid = [](int r) { return r >= 0 && r < PACKAGE_COUNT; };
  // The pair is dropped as a whole: {5, 1} and {2, 2} both become {0, 1}, rather than keeping the
  // usable half.
  if (!valid(picked.first) || !valid(picked.second) || picked.first == picked.second)
    picked = {0, 1};
  ItemsShopCoinPackage* first = shopCoinPackageBehavior[0].Get();
  if (first == nullptr) return;
  // Read before anything moves, since the first bundle may itself be shifted. With bundles at
  // places 4 to 8 and a pick of {3, 1}, bundle 3 goes to 4 and bundle 1 to 5, giving the order 3,
  // 1, 0, 2, 4.
  const int s = first->GetGameObject()->GetTransform().GetSiblingIndex();
  ItemsShopCoinPackage* r1 = shopCoinPackageBehavior[static_cast<std::size_t>(picked.first)].Get();
  ItemsShopCoinPackage* r2 = shopCoinPackageBehavior[static_cast<std::size_t>(picked.second)].Get();
  if (r1 != nullptr) {
    r1->GetGameObject()->GetTransform().SetSiblingIndex(s);
    r1->SetRecommended(true);
  }
  if (r2 != nullptr) {
    r2->GetGameObject()->GetTransform().SetSiblingIndex(s + 1);
    r2->SetRecommended(false);
  }
  if (coinShopType != CoinShopType::Regular) return;
  std::vector<int> order{picked.first, picked.second};
  for (int i = 0; i < PACKAGE_COUNT; ++i)
    if (i != picked.first && i != picked.second) order.push_back(i);
  // Pointers to the popup's own entries, so assigning through them changes the real tweens.
  // tweeningObjects must not grow or shrink while they are in use.
  std::vector<TweeningPopupObject*> rows;
  for (TweeningPopupObject& entry : tweeningObjects)
    for (const auto& behaviour : shopCoinPackageBehavior)
      if (behaviour && entry.obj == behaviour->GetGameObject()) rows.push_back(&entry);
  // All or nothing: unless exactly five entries match the bundles, the tweens stay as they were.
  if (rows.size() != PACKAGE_COUNT) return;
  // Sorted by delay, the k-th entry to play gets the k-th bundle on screen; for the order 3, 1, 0,
  // 2, 4 the shortest delay goes to bundle 3. Entries with equal delays keep their list order.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const auto* a, const auto* b) { return a->delay < b->delay; });
  for (std::size_t k = 0; k < rows.size(); ++k)
    if (ItemsShopCoinPackage* row =
            shopCoinPackageBehavior[static_cast<std::size_t>(order[k])].Get())
      rows[k]->obj = row->GetGameObject();
}

// The price of the row last taken up for buying, not of a row passed in, so buyingItemIndex has to
// be set first. Gives 0 when no record is found.
float PopupShopCoin::GetPriceDollar() const {
  const PacketDataSpecCoin* record = CoinCredit::FindCoinRecord(buyingItemIndex);
  return record == nullptr ? 0.0f : record->price;
}

int PopupShopCoin::SecondsSinceFunnelStep() const { return CoinCredit::SecondsSinceFunnelStep(); }

int PopupShopCoin::SecondsSinceOpened() const { return SecondsSince(PopupOpenDateTime); }

// A refused press changes and reports nothing. Row 5 could not sell in any case: its record stands
// at table place 5 or later, so its product is -1.
void PopupShopCoin::OnPressPurchaseButton(int orderIndex) {
  if (orderIndex == 5 || orderIndex < 0 || orderIndex >= static_cast<int>(listCoinItemIndex.size()))
    return;
  const int product = listCoinProductIndex[static_cast<std::size_t>(orderIndex)];
  if (product < 0) return;
  const int lid = listCoinItemIndex[static_cast<std::size_t>(orderIndex)];
  // Kept for the case where the store does not start the purchase; otherwise later events would
  // carry the price of a row that was not being bought.
  const int previousItem = buyingItemIndex;
  const int previousListIndex = buyingItemListIndex;
  // Set before the store is asked: a store that completes inside the call finds the row.
  buyingItemIndex = lid;
  buyingItemListIndex = orderIndex;
  // Sent before the store is asked, so it counts the press even when no purchase starts.
  AppEventManager::Instance().SendAppEventPurchaseFunnelButtonClicked(
      purchaseTypeOfPopup, lid, GetPriceDollar(), SecondsSinceFunnelStep(),
      static_cast<StoreProductType>(product),
      IAPManager::Instance().GetProductDetails(
          static_cast<int>(static_cast<StoreProductType>(product))));
  // The callback keeps its own copy of the offer, so the answer is reported with the coins, price
  // and position of this press.
  const CoinOffer offer = RowOffer(orderIndex);
  platform::Ref<PopupShopCoin> self(this);
  const bool started = ShopStore::Buy(
      *GetGameObject(), offer,
      [self, offer](const Kestrum::Managers::PurchaseRecord& record) {
        if (self) self->OnRowPurchased(record, offer);
      },
      [self](Kestrum::Managers::PurchaseFailureReason reason) {
        if (self) self->OnRowPurchaseFailed(reason);
      });
  if (!started) {
    buyingItemIndex = previousItem;
    buyingItemListIndex = previousListIndex;
  }
}

// The caller must have checked the row number, as the lists are indexed without a bounds check.
// The position counts from 1, so row 0 becomes 1 and OnRowPurchased takes the 1 off again.
CoinOffer PopupShopCoin::RowOffer(int orderIndex) const {
  const auto at = static_cast<std::size_t>(orderIndex);
  CoinOffer offer = CoinCredit::ServerRow(listCoinItemIndex[at], IsDoubleCoin());
  offer.product = static_cast<StoreProductType>(listCoinProductIndex[at]);
  offer.position = orderIndex + 1;
  offer.popupKind = purchaseTypeOfPopup;
  offer.firstSwitchesDouble = coinShopType == CoinShopType::Regular;
  offer.doubleCoinShop = IsDoubleCoin();
  return offer;
}

// Relies on the coins being credited already: with 700 now and 500 bought, it reports 200 as the
// balance before. Setting the step to Purchased keeps OnEventClose from sending a second
// conversion event.
void PopupShopCoin::OnRowPurchased(const Kestrum::Managers::PurchaseRecord& record,
                                   const CoinOffer& offer) {
  purchaseEvent = record;
  purchaseReachedStep = Step::Purchased;
  const int coinsBefore = PlayerDataManager::Instance().Coin() - offer.coins;
  AppEventManager::Instance().SendAppEventPurchaseFunnelConversionRate(
      purchaseTypeOfPopup, purchaseReachedStep, coinsBefore, offer.position, offer.priceDollar,
      SecondsSinceOpened());
  // Stays set while the popup remains open; OnEventClose puts it back to false.
  UIManager::holdOnUpdateCoin = true;
  const int listIndex = offer.position - 1;
  platform::GameObject* row = listIndex >= 0 && listIndex < static_cast<int>(listItem.size())
                                  ? listItem[static_cast<std::size_t>(listIndex)].Get()
                                  : nullptr;
  // The coins fly from the bought row, or from the popup itself if that row is missing.
  platform::Transform* from = row != nullptr ? &row->GetTransform() : &GetTransform();
  std::function<void()> done;
  // When the double shop is enabled, it replaces this popup after the coin effect; otherwise
  // `done` stays empty and the shop stays open. Closing comes first, so OnEventClose does not find
  // the double shop as the current popup.
  if (PlayerDataManager::Instance().EnabledDoubleShopCoin) {
    platform::Ref<PopupShopCoin> self(this);
    done = [self] {
      if (!self) return;
      self->OnEventClose();
      AppEventManager::m_TempBox.adAccessedBy = app_event::AdAccessedBy::Coin_Store_Automatic_Popup;
      PopupManager::Instance().Open(PopupType::PopupCoinDoubleShop, {.enableBlocking = true});
    };
  }
  UIManager::Instance().ShowGetCoinEffect(from, {-165.0f, 0.0f}, std::move(done), offer.coins);
}

// A cancel is reported quietly and moves the step to ClickedPurchaseButton, which a later close
// then reports. Other failures show a message and leave the step alone.
void PopupShopCoin::OnRowPurchaseFailed(Kestrum::Managers::PurchaseFailureReason reason) {
  if (reason == Kestrum::Managers::PurchaseFailureReason::UserCancelled) {
    AppEventManager::Instance().SendAppEventPurchaseFunnelCanceled(
        purchaseTypeOfPopup, buyingItemIndex, GetPriceDollar(), SecondsSinceFunnelStep());
    purchaseReachedStep = Step::ClickedPurchaseButton;
    return;
  }
  ShopStore::OpenPurchaseFailed();
}

// The reward and the stamp do not depend on the popup: if it has closed meanwhile, the player
// still gets the 2 coins, and only hiding the button is skipped. An advert that was not earned
// writes no stamp, so the offer remains.
void PopupShopCoin::OnPressDailyFreeCoin() {
  platform::Ref<PopupShopCoin> self(this);
  AdsManager::Instance().ShowRewardedAd(
      app_event::AdAccessedBy::DailyFreeCoin, [self](bool earned) {
        AppEventManager& events = AppEventManager::Instance();
        if (!earned) {
          events.SendAppEventRewardAdSkipped(app_event::AdAccessedBy::DailyFreeCoin);
          return;
        }
        events.SendAppEventAdCompleteSimple(app_event::AdAccessedBy::DailyFreeCoin);
        PlayerDataManager::Instance().RewardServerItem(
            ServerItemIndex::Coin, 2, app_event::ItemEarnedBy::Free_Coin, -1, true);
        // The format must stay one that IsDailyFreeCoinDue can parse, because an unreadable stamp
        // counts as never claimed. The flush saves it at once.
        PlayerDataManager::Prefs().SetString(LAST_DAILY_FREE_COIN_KEY,
                                             platform::FormatLocalNow(ShopClock()));
        PlayerDataManager::Prefs().Flush();
        if (self && self->ObjDailyFreeCoin) self->ObjDailyFreeCoin->SetActive(false);
        ShopStore::OpenRewardItems(ServerItemIndex::Coin, 2, false);
      });
}

// The base closes first, and the popup then on top decides the coin display. Over the item store,
// or over a game-over popup in a level, the layer is raised again; elsewhere in a level it is
// hidden; otherwise it is just lowered.
void PopupShopCoin::OnEventClose() {
  Popup::OnEventClose();
  UIManager::holdOnUpdateCoin = false;
  UIManager& hub = UIManager::Instance();
  hub.SetCoinCurrencyMenuLayer(false);
  const PopupType top = PopupManager::Instance().CurrentPopupType();
  const bool inGame = InGameScene();
  if (top == PopupType::PopupInGameItemStore ||
      (inGame && (top == PopupType::PopupGameOver || top == PopupType::PopupGameOverCollectInfo)))
    hub.SetCoinCurrencyMenuLayer(true);
  else if (inGame)
    hub.HideCoinCurrentMenuLayer();
  // A visit without a purchase ends here, with position 0 and the current balance. The price is
  // that of the last row whose purchase started, if there was one.
  if (purchaseReachedStep != Step::Purchased)
    AppEventManager::Instance().SendAppEventPurchaseFunnelConversionRate(
        purchaseTypeOfPopup, purchaseReachedStep, PlayerDataManager::Instance().Coin(), 0,
        GetPriceDollar(), SecondsSinceOpened());
  PeriodEventData::CheckAndOpenPopup();
  if (GameMain::main == nullptr) AdsManager::Instance().ShowBanner(true);
}

}  // namespace plumvale
