// The coin shop: which record each row shows and sells, the double-coin mode, the double-shop
// flag across purchases, what each buy button credits, and the daily free coins around midnight.
#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "core/analytics/app_event_manager.h"
#include "platform/clock/date_time.h"
#include "platform/prefs/preferences.h"
#include "platform/runtime/templates.h"
#include "services/ads/ads_manager.h"
#include "shop_fixture.h"
#include "ui/popups/items_shop_coin_package.h"
#include "ui/popups/popup_shop_coin.h"

namespace plumvale::test {
namespace {

// Runs purchases in the coin shop from the button press to the credited coins, against a store
// whose purchase cards the tests can script and list. A test sets the coin table and the player's
// payment state first, because the shop builds its rows when it opens. Buy then presses a row and
// steps long enough for the card to answer and the coins to land, after which the balance, the
// double-coin flag and the popup on top are compared. The clock and the advert source are replaced
// where the daily free coins are tested.
class CoinShop : public ShopTest {
 public:
  PopupShopCoin* OpenShop(PopupType type = PopupType::PopupShopCoin) {
    return Open<PopupShopCoin>(type);
  }
  // Reads the text of the row's own price widget, so it gives what the player sees and not the
  // record behind it. The row must be one the shop has.
  std::string RowCoins(PopupShopCoin* shop, int row) {
    return TextOf(PopupShopCoin::FindChildByNameRecursive(
        shop->listItem[static_cast<std::size_t>(row)].Get(), "Text_Price2"));
  }
  // Buys row `row` through the purchase card and lets the coins fly.
  void Buy(PopupShopCoin* shop, int row) {
    // The three seconds matter: a first purchase swaps the regular shop for the double-coin shop
    // only after the flight, so the shop pointer may be stale once Buy returns.
    shop->OnPressPurchaseButton(row);
    app.StepFrames(3);
    app.StepSeconds(3.0f);
  }
};

// The table holds records of id, coins and a shown flag, and the two lists after it give the id
// and the product expected in each visible row, from top to bottom.
struct RowCase {
  const char* name;
  std::vector<ShopTest::CoinRecord> table;
  std::vector<int> shownLids;
  std::vector<int> products;  // the catalogue product each row sells
};

TEST_F(CoinShop, RowsFollowTheShownRecordsAndEachSellsItsTablePlace) {
  // A row's product is the record's place in the whole table, hidden records included. With record
  // 2 hidden, record 3 moves up to the second row but still sells product 2, its zero-based place.
  // A sixth record sits at place 5, which has no coin product, so its row gets -1.
  const RowCase cases[] = {
      {"six shown records fill the five rows",
       {{1, 60, 1}, {2, 140, 1}, {3, 220, 1}, {4, 320, 1}, {5, 650, 1}, {6, 900, 1}},
       {1, 2, 3, 4, 5},
       {0, 1, 2, 3, 4}},
      {"a hidden second record leaves no gap and its product unsold",
       {{1, 60, 1}, {2, 140, 0}, {3, 220, 1}, {4, 320, 1}, {5, 650, 1}},
       {1, 3, 4, 5},
       {0, 2, 3, 4}},
      {"a shown sixth record has no coin product of its own",
       {{1, 60, 1}, {2, 140, 0}, {3, 220, 1}, {4, 320, 1}, {5, 650, 1}, {6, 900, 1}},
       {1, 3, 4, 5, 6},
       {0, 2, 3, 4, -1}},
  };
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetCoinTable(c.table);
    PopupShopCoin* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->listCoinItemIndex, c.shownLids);
    EXPECT_EQ(shop->listCoinProductIndex, c.products);
    // Rows beyond the shown records must be inactive: with four records shown, the fifth row is
    // off.
    for (std::size_t row = 0; row < shop->listItem.size(); ++row)
      EXPECT_EQ(shop->listItem[row]->ActiveSelf(), row < c.shownLids.size()) << row;
    Popups().CloseAllPopup(false);
    app.StepFrames(2);
  }
}

TEST_F(CoinShop, AHiddenSecondRecordMakesTheSecondRowSellCoin3AndCreditItsCoins) {
  SetCoinTable({{1, 60, 1}, {2, 140, 0}, {3, 220, 1}, {4, 320, 1}, {5, 650, 1}});
  PopupShopCoin* shop = OpenShop();
  EXPECT_EQ(RowCoins(shop, 1), "220");
  Buy(shop, 1);
  // The card names product 2 although row 1 was pressed, and the 220 coins are those of the same
  // record, so display, product and credit agree.
  EXPECT_EQ(Cards(), std::vector<std::string>{CardStore::Id(2)});
  EXPECT_EQ(Coins(), 220);
}

TEST_F(CoinShop, TheDoubleCoinShopShowsAndCreditsTwiceTheRowsCoins) {
  SetCoinTable({{1, 100, 1}, {2, 140, 1}});
  // Earlier payments make this a repeat purchase, so buying here ends the double-coin mode instead
  // of starting it.
  PlayerDataManager::Instance().PayCount = 3;
  PlayerDataManager::Instance().EnabledDoubleShopCoin = true;
  PopupShopCoin* shop = OpenShop(PopupType::PopupCoinDoubleShop);
  ASSERT_TRUE(shop->IsDoubleCoin());
  EXPECT_EQ(TextOf(PopupShopCoin::FindChildByNameRecursive(shop->listItem[0].Get(), "Text_X2")),
            "200");
  // The row shows both amounts: 100 as its usual coins and 200 as the doubled ones, which are what
  // gets credited.
  EXPECT_EQ(RowCoins(shop, 0), "100");
  Buy(shop, 0);
  EXPECT_EQ(Coins(), 200);
  EXPECT_FALSE(PlayerDataManager::Instance().EnabledDoubleShopCoin);
}

TEST_F(CoinShop, TheFirstPurchaseSwitchesToTheDoubleShopUntilAPurchaseThere) {
  PlayerDataManager& player = PlayerDataManager::Instance();
  PopupShopCoin* shop = OpenShop();
  Buy(shop, 0);
  EXPECT_EQ(player.PayCount, 1);
  EXPECT_TRUE(player.EnabledDoubleShopCoin);
  // After the coin flight the regular shop gave way to the double-coin shop.
  EXPECT_EQ(Popups().CurrentPopupType(), PopupType::PopupCoinDoubleShop);
  EXPECT_EQ(Popups().OpenCount(), 1);
  // The first shop has been replaced, so the second purchase needs the popup now on top and not
  // the old pointer.
  auto* doubled = dynamic_cast<PopupShopCoin*>(Popups().CurrentPopup());
  ASSERT_NE(doubled, nullptr);
  app.StepFrames(2);
  Buy(doubled, 0);
  EXPECT_EQ(player.PayCount, 2);
  EXPECT_FALSE(player.EnabledDoubleShopCoin);
  // The first row gives its plain 60 coins in the regular shop and 2 x 60 = 120 in the double-coin
  // shop, 180 together.
  EXPECT_EQ(Coins(), 60 + 120);
  Popups().CloseAllPopup(false);
  app.StepFrames(2);
  // This call picks the shop from the flag; since the flag is off again, it opens the regular one.
  Popups().OpenPopupShopCoin();
  EXPECT_EQ(Popups().CurrentPopupType(), PopupType::PopupShopCoin);
  // A later purchase in the regular shop leaves the flag off.
  app.StepFrames(2);
  Buy(dynamic_cast<PopupShopCoin*>(Popups().CurrentPopup()), 1);
  EXPECT_EQ(player.PayCount, 3);
  EXPECT_FALSE(player.EnabledDoubleShopCoin);
  EXPECT_EQ(Popups().CurrentPopupType(), PopupType::PopupShopCoin);
}

TEST_F(CoinShop, AStoreThatRefusesAtOnceLeavesNoRowBeingBoughtAndNoOverlay) {
  PopupShopCoin* shop = OpenShop();
  // With the store not initialised, the request is refused within the press itself. Both buying
  // indexes must then be back at -1 and no loading overlay may be held, or the shop would stay
  // blocked.
  store->IsStoreInitialized = false;
  shop->OnPressPurchaseButton(2);
  EXPECT_EQ(shop->buyingItemIndex, -1);
  EXPECT_EQ(shop->buyingItemListIndex, -1);
  EXPECT_EQ(hub->LoadingHolders(), 0);
  shop->OnPressPurchaseButton(5);  // the sixth button sells nothing
  EXPECT_TRUE(Cards().empty());
}

TEST_F(CoinShop, ACancelledPurchaseCreditsNothingAndKeepsTheShop) {
  PopupShopCoin* shop = OpenShop();
  // The outcome has to be scripted before the purchase, because Buy runs the card to its end.
  store->presenter.ScriptPurchaseOutcome(platform::PurchaseCardOutcome::Cancelled);
  Buy(shop, 0);
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(PlayerDataManager::Instance().PayCount, 0);
  // The recorded step stays at the button press, since the purchase got no further.
  EXPECT_EQ(shop->purchaseReachedStep, app_event::PurchaseReachedStep::ClickedPurchaseButton);
  EXPECT_EQ(Popups().CurrentPopupType(), PopupType::PopupShopCoin);
  EXPECT_EQ(hub->LoadingHolders(), 0);
}

TEST_F(CoinShop, NoRecentPurchasesRecommendTheFirstTwoBundlesWhichAnimateFirst) {
  PopupShopCoin* shop = OpenShop();
  ASSERT_TRUE(shop->shopCoinPackageBehavior[0]->RecommendedFrame->ActiveSelf());
  EXPECT_TRUE(shop->shopCoinPackageBehavior[0]->RecommendedTitleBanner->ActiveSelf());
  EXPECT_TRUE(shop->shopCoinPackageBehavior[1]->RecommendedFrame->ActiveSelf());
  // Both recommended bundles have the frame, but only the first carries the title banner.
  EXPECT_FALSE(shop->shopCoinPackageBehavior[1]->RecommendedTitleBanner->ActiveSelf());
  EXPECT_FALSE(shop->shopCoinPackageBehavior[2]->RecommendedFrame->ActiveSelf());
  // The bundles take the bundle products, 11 + package.
  for (int i = 0; i < PopupShopCoin::PACKAGE_COUNT; ++i)
    EXPECT_EQ(
        static_cast<int>(shop->shopCoinPackageBehavior[static_cast<std::size_t>(i)]->productType),
        11 + i);
}

TEST_F(CoinShop, ABundleGrantsItsCoinsAndItems) {
  PopupShopCoin* shop = OpenShop();
  const int hammers = Count(BoosterType::Hammer);
  // Package index 2 sells product 11 + 2 = 13, which is the card expected below, and grants 300
  // coins and two hammers.
  ItemsShopCoinPackage* sweet = shop->shopCoinPackageBehavior[2].Get();
  sweet->OnPressPurchaseButton();
  app.StepFrames(3);
  app.StepSeconds(3.0f);
  EXPECT_EQ(Cards(), std::vector<std::string>{CardStore::Id(13)});
  EXPECT_EQ(Coins(), 300);
  EXPECT_EQ(Count(BoosterType::Hammer), hammers + 2);
  // A bundle counts as a payment like a coin row does, so a first purchase made here also turns
  // the double-coin mode on.
  EXPECT_TRUE(PlayerDataManager::Instance().EnabledDoubleShopCoin);
}

// The purchase events sent so far, in the order they went out.
std::vector<std::string> PurchaseEvents() {
  // Other events are filtered out, while repeats are kept in the list, so an event sent twice
  // makes the comparison fail.
  static const std::set<std::string> names{"CoinPurchased", "Purchased", "CoinEarned",
                                           "FirstTimePurchase", "PurchaseFunnelConfirmed"};
  std::vector<std::string> sent;
  for (const std::string& e : AppEventManager::Instance().sentEvents)
    if (names.count(e) != 0) sent.push_back(e);
  return sent;
}

// Whichever button sold it, a coin purchase is credited once: its coins and items, one payment,
// the double-coin flag and marker, and each purchase event once.
TEST_F(CoinShop, EachBuyButtonCreditsItsOfferOnceWithEachPurchaseEventOnce) {
  // The three places a purchase can start from: a coin row, a bundle inside the shop, and a
  // step-sale package that stands without a shop.
  enum class Press { CoinRow, Bundle, StepSaleRow };
  const struct {
    const char* name;
    Press press;
    PopupType shop;
    // The number of earlier payments decides two things: 0 adds the FirstTimePurchase event, and
    // in the regular shop it also turns the double-coin flag on. The step-sale row leaves that
    // flag off even for a first purchase.
    int paidBefore;
    int coins;
    int hammers;
    bool doubleShopAfter;
  } cases[] = {
      {"the second coin row, the first purchase", Press::CoinRow, PopupType::PopupShopCoin, 0, 140,
       0, true},
      {"the second coin row of the double-coin shop", Press::CoinRow,
       PopupType::PopupCoinDoubleShop, 2, 280, 0, false},
      {"the third bundle, the first purchase", Press::Bundle, PopupType::PopupShopCoin, 0, 300, 2,
       true},
      {"the third bundle, a later purchase", Press::Bundle, PopupType::PopupShopCoin, 1, 300, 2,
       false},
      {"a step-sale package on its own, the first purchase", Press::StepSaleRow,
       PopupType::PopupNone, 0, 30, 1, false},
  };
  PlayerDataManager& player = PlayerDataManager::Instance();
  // A stand-alone object takes the role of the hub's double-shop marker, so its visibility can be
  // compared with the flag after each purchase.
  platform::GameObject* marker = platform::GameObject::Create("DoubleShopMarker");
  hub->ObjDoubleShopCoinAlarm = marker;
  // The package data keeps a pointer to this list, so the list must live as long as the package is
  // used.
  std::vector<RewardItemData> stepItems{{ServerItemIndex::BoosterHammer, 1}};
  const ShopCoinPackageData stepSale{"70% sale", 30, 4.99f, &stepItems};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case sets the coins, payments, flag, step and marker anew and clears the sent events,
    // because the player and the event manager are shared by all the cases.
    player.SetCoin(0);
    player.PayCount = c.paidBefore;
    player.EnabledDoubleShopCoin = c.shop == PopupType::PopupCoinDoubleShop;
    player.StepPackageIndex = 1;
    marker->SetActive(player.EnabledDoubleShopCoin);
    AppEventManager::Instance().sentEvents.clear();
    const int hammers = Count(BoosterType::Hammer);
    platform::Button* button = nullptr;
    ItemsShopCoinPackage* stepRow = nullptr;
    if (c.press == Press::StepSaleRow) {
      // The row is made straight from its template and filled through SetData, so it is bought
      // with no popup open.
      platform::GameObject* row = platform::Instantiate(ItemsShopCoinPackage::TEMPLATE_NAME);
      stepRow = row->GetComponent<ItemsShopCoinPackage>();
      stepRow->SetData(stepSale, StoreProductType::StepPackage_2,
                       PopupShopCoin::CoinShopType::StepSalePackage,
                       app_event::PurchaseTypeOfPopup::Regual_Coin_Store);
      button = stepRow->ButtonPurchase.Get();
    } else {
      PopupShopCoin* shop = OpenShop(c.shop);
      ASSERT_NE(shop, nullptr);
      // Index 1 is the second coin row, worth 140 coins in the regular shop and 2 x 140 = 280 in
      // the double-coin shop. Index 2 is the third bundle.
      button = c.press == Press::CoinRow
                   ? PopupShopCoin::FindChildByNameRecursive(shop->listItem[1].Get(), "Button_Buy")
                         ->GetComponent<platform::Button>()
                   : shop->shopCoinPackageBehavior[2]->ButtonPurchase.Get();
    }
    ASSERT_NE(button, nullptr);
    // The press goes through the button's own event and not a direct handler call, so a handler
    // connected twice would show up as a double credit.
    button->onClick.Invoke();
    app.StepFrames(3);
    app.StepSeconds(3.0f);

    EXPECT_EQ(Coins(), c.coins);
    EXPECT_EQ(Count(BoosterType::Hammer), hammers + c.hammers);
    EXPECT_EQ(player.PayCount, c.paidBefore + 1);
    EXPECT_EQ(player.EnabledDoubleShopCoin, c.doubleShopAfter);
    EXPECT_EQ(marker->ActiveSelf(), c.doubleShopAfter);
    std::vector<std::string> expected{"CoinPurchased", "Purchased", "CoinEarned"};
    // The order is part of the check: the first-time event comes after CoinEarned and before the
    // funnel confirmation.
    if (c.paidBefore == 0) expected.emplace_back("FirstTimePurchase");
    expected.emplace_back("PurchaseFunnelConfirmed");
    EXPECT_EQ(PurchaseEvents(), expected);
    EXPECT_EQ(hub->LoadingHolders(), 0);
    if (stepRow != nullptr) {
      // The step sale moves on, and this row sells no second package.
      EXPECT_EQ(player.StepPackageIndex, 2);
      EXPECT_FALSE(stepRow->ButtonPurchase->IsInteractable());
      // No popup owns this row, so closing the popups would not remove it and it is destroyed
      // here.
      platform::Destroy(stepRow->GetGameObject());
    } else {
      // Purchases inside the shop leave the step sale where it was.
      EXPECT_EQ(player.StepPackageIndex, 1);
    }
    Popups().CloseAllPopup(false);
    app.StepFrames(2);
  }
}

// The daily free coins: shown whenever the last claim lies on an earlier calendar day.
TEST_F(CoinShop, TheDailyFreeCoinsComeBackAfterMidnightNotAfterADay) {
  using namespace std::chrono;
  // 2026-03-10 in a zone one hour east of UTC.
  platform::FakeClock clock(platform::SysTime{} + seconds(1'773'100'800), 3600);
  // The shop keeps a plain static pointer to this local clock, so it is set back to null before
  // the test ends.
  PopupShopCoin::clock = &clock;
  // Builds a moment from local time one hour ahead of UTC: at(10, 0, 10) is 23:10 UTC on the 9th.
  auto at = [](int day, int hour, int minute) {
    platform::DateTime dt;
    dt.year = 2026;
    dt.month = 3;
    dt.day = day;
    dt.hour = hour;
    dt.minute = minute;
    dt.utcOffsetSeconds = 3600;
    return platform::ToSysTime(dt);
  };
  const struct {
    const char* name;
    std::string stored;
    platform::SysTime now;
    bool shown;
  } cases[] = {
      {"never claimed", "", at(10, 9, 0), true},
      {"unreadable", "not a date", at(10, 9, 0), true},
      {"claimed 23:30, now 00:10", "2026-03-09T23:30:00+01:00", at(10, 0, 10), true},
      {"claimed 00:05, now 23:50", "2026-03-10T00:05:00+01:00", at(10, 23, 50), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clock.Set(c.now);
    // The stored claim is written before the shop opens, since the button's visibility is looked
    // at right after opening. An empty or unreadable value counts as never claimed.
    PlayerDataManager::Prefs().SetString(PopupShopCoin::LAST_DAILY_FREE_COIN_KEY, c.stored);
    PopupShopCoin* shop = OpenShop();
    EXPECT_EQ(shop->ObjDailyFreeCoin->ActiveSelf(), c.shown);
    Popups().CloseAllPopup(false);
    app.StepFrames(2);
  }
  // A skipped advert grants nothing and keeps the button; a watched one grants 2 coins, hides the
  // button and keeps it hidden for the rest of the day.
  clock.Set(at(10, 9, 0));
  PlayerDataManager::Prefs().SetString(PopupShopCoin::LAST_DAILY_FREE_COIN_KEY, "");
  bool earned = false;
  // This source answers at once and reads earned by reference, so changing the variable between
  // presses turns a skipped advert into a watched one.
  AdsManager::Instance().rewardedSource =
      [&earned](app_event::AdAccessedBy, std::function<void(bool)> done) { done(earned); };
  PopupShopCoin* shop = OpenShop();
  shop->OnPressDailyFreeCoin();
  EXPECT_EQ(Coins(), 0);
  EXPECT_TRUE(shop->ObjDailyFreeCoin->ActiveSelf());
  earned = true;
  shop->OnPressDailyFreeCoin();
  EXPECT_EQ(Coins(), 2);
  EXPECT_FALSE(shop->ObjDailyFreeCoin->ActiveSelf());
  EXPECT_EQ(Popups().CurrentPopupType(), PopupType::PopupRewardItems);
  clock.Set(at(10, 23, 59));
  // One minute before midnight the claim made at 9:00 still blocks, and two minutes later, on the
  // 11th, the coins are due again.
  EXPECT_FALSE(PopupShopCoin::IsDailyFreeCoinDue());
  clock.Set(at(11, 0, 1));
  EXPECT_TRUE(PopupShopCoin::IsDailyFreeCoinDue());
  // The source refers to a local variable, so it must be removed before the test returns.
  AdsManager::Instance().rewardedSource = nullptr;
  PopupShopCoin::clock = nullptr;
}

}  // namespace
}  // namespace plumvale::test
