// The seasonal wheel: the discounted prices, the spin costs within an opening, the pack on offer,
// buying it and the pack offers when coins run short.
#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/render/graphics.h"
#include "platform/render/null_render_backend.h"
#include "platform/render/presentation.h"
#include "platform/ui/event_system.h"
#include "shop_fixture.h"
#include "support/widget_tap.h"
#include "ui/popups/popup_booster_pack.h"
#include "ui/popups/popup_season_spin_event_normal.h"
#include "ui/popups/popup_shop_coin.h"
#include "ui/popups/spin_wheel.h"

namespace plumvale::test {
namespace {

class SeasonWheel : public ShopTest {
 public:
  void SetUp() override {
    ShopTest::SetUp();
    SpinWheel::drawSource.Set([this](int) { return r; });
    PlayerDataManager::IsSeasonSpinEventRunning.Connect([] { return true; });
    for (const char* pack : {"ChristmasPack_1", "ChristmasPack_2"})
      PlayerDataManager::Prefs().SetInt(std::string("BuyBoosterV2") + pack, 0);
  }
  void TearDown() override {
    SpinWheel::drawSource.Reset();
    PlayerDataManager::IsSeasonSpinEventRunning.Disconnect();
    ShopTest::TearDown();
  }
  PopupSeasonSpinEventNormal* OpenWheel(bool spunThisYear) {
    Popups().CloseAllPopup(false);
    app.StepFrames(2);
    PopupSeasonSpinEventNormal probe;
    probe.eventName = "SeasonSpinChristmas";
    PlayerDataManager::Prefs().SetBool(probe.YearKey(), spunThisYear);
    return Open<PopupSeasonSpinEventNormal>(PopupType::PopupSeansonSpinEventChristmas);
  }
  void SpinToResult(PopupSeasonSpinEventNormal* wheel) {
    wheel->OnPressSpin();
    app.StepFrames(2);
    ASSERT_TRUE(app.StepUntil([wheel] { return wheel->enableButton; }, 600));
  }
  int r = 0;
};

TEST_F(SeasonWheel, DiscountedPricesTruncateTheSinglePrecisionProduct) {
  PopupSeasonSpinEventNormal tables;
  std::vector<int> prices{tables.spinDiscountItemDataFirst().saleCoin};
  for (const auto& pack : tables.spinDiscountItemData()) prices.push_back(pack.saleCoin);
  for (int discount : {100, 70, 50, 40, 30, 20, 10}) {
    for (int price : prices) {
      // The exact price, rounded down: (100 - discount) percent of the price.
      const int exact = (100 - discount) * price / 100;
      EXPECT_EQ(PopupSeasonSpinEventBase::DiscountedPrice(discount, price), exact)
          << discount << "% off " << price;
    }
  }
  EXPECT_EQ(PopupSeasonSpinEventBase::DiscountedPrice(30, 90), 63);
  EXPECT_EQ(PopupSeasonSpinEventBase::DiscountedPrice(30, 50), 35);
  EXPECT_EQ(PopupSeasonSpinEventBase::DiscountedPrice(70, 5), 1);
}

TEST_F(SeasonWheel, SpinsOfOneOpeningCostFreeThenOneToFiveCoins) {
  PlayerDataManager::Instance().SetCoin(100);
  PopupSeasonSpinEventNormal* wheel = OpenWheel(true);
  ASSERT_NE(wheel, nullptr);
  r = 9999;  // 10 % off, nothing else changes
  std::vector<int> costs;
  for (int spin = 0; spin < 7; ++spin) {
    const int before = Coins();
    SpinToResult(wheel);
    costs.push_back(before - Coins());
  }
  EXPECT_EQ(costs, (std::vector<int>{0, 1, 2, 3, 4, 5, 5}));
  EXPECT_EQ(wheel->retryCount, 7);
}

TEST_F(SeasonWheel, ThePackOnOfferIsTheFirstWhoseCoinsExceedThePlayers) {
  const struct {
    int coins;
    bool spunThisYear;
    int index;
    int rewardCoin;
    int price;
  } cases[] = {
      {12, true, 2, 15, 30}, {60, true, 10, 55, 110}, {0, true, 0, 5, 10}, {500, false, 0, 3, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.coins);
    PlayerDataManager::Instance().SetCoin(c.coins);
    PopupSeasonSpinEventNormal* wheel = OpenWheel(c.spunThisYear);
    EXPECT_EQ(wheel->rewardItemIndex, c.index);
    EXPECT_EQ(wheel->spinRewardItemData.rewardCoin, c.rewardCoin);
    EXPECT_EQ(wheel->saleItemPackCoinPrice, c.price);
  }
}

TEST_F(SeasonWheel, TheYearsFirstSpinWinsAtLeastFiftyPercentAndIsRemembered) {
  PopupSeasonSpinEventNormal* wheel = OpenWheel(false);
  r = 0;  // 100 % off
  SpinToResult(wheel);
  EXPECT_EQ(wheel->saleItemPackCoinPrice, 0);
  EXPECT_TRUE(PlayerDataManager::Prefs().GetBool(wheel->YearKey(), false));
  EXPECT_EQ(PlayerDataManager::Instance().dicSyncToServerEtc[wheel->YearKey()], 1);
  EXPECT_TRUE(wheel->ObjDiscount->ActiveSelf());
  EXPECT_EQ(wheel->tmpTextDiscountTicket->text, "100% off");
}

TEST_F(SeasonWheel, BuyingThePackGrantsItAndTheCoinFlightClosesOnlyTheWheelOnce) {
  PlayerDataManager::Instance().SetCoin(12);
  PopupSeasonSpinEventNormal* wheel = OpenWheel(true);
  r = 1500;  // under 50 coins: segment 2, 50 % off 30
  SpinToResult(wheel);
  ASSERT_EQ(wheel->saleItemPackCoinPrice, 15);
  const int hammers = Count(BoosterType::Hammer);
  int closes = 0;
  platform::Ref<PopupSeasonSpinEventNormal> alive(wheel);
  wheel->eventClose = [&closes] { ++closes; };
  PlayerDataManager::Instance().SetCoin(20);
  wheel->OnPressBuyItem();
  EXPECT_EQ(Coins(), 20 - 15 + 15);
  EXPECT_EQ(Count(BoosterType::Hammer), hammers + 1);
  // A notice opened over the wheel before the coins land stays open.
  Popups().Open(PopupType::PopupRewardItems, {.enableOverlapPopup = true, .enableBlocking = true});
  app.StepSeconds(4.0f);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(Popups().CurrentPopupType(), PopupType::PopupRewardItems);
  EXPECT_EQ(Popups().OpenCount(), 1);
}

// The wheel on a 540 x 960 screen under the pointer.
class SeasonWheelUnderPointer : public SeasonWheel {
 public:
  void SetUp() override {
    platform::Input::Reset();
    platform::Graphics::SetBackend(&Screen());
    platform::Presentation::Install(app.Engine(), &Screen());
    SeasonWheel::SetUp();
    platform::GameObject::Create("EventSystem")->AddComponent<platform::EventSystem>();
  }
  void TearDown() override {
    SeasonWheel::TearDown();
    platform::Graphics::SetBackend(nullptr);
    platform::Input::Reset();
  }

 private:
  // Outlives the app, whose engine draws into it until it is torn down after the test.
  static platform::NullRenderBackend& Screen() {
    static platform::NullRenderBackend backend(540, 960);
    return backend;
  }
};

// The pack bought twice during its coin flight, a second tap on the buy button (or on the spin
// button) before the coins have landed, is bought once: the wheel's buttons stay disabled from
// the purchase until the flight closes it. The price and the pack reach the preferences in one
// write.
TEST_F(SeasonWheelUnderPointer, ThePackBoughtTwiceDuringItsCoinFlightIsBoughtOnce) {
  PlayerDataManager& player = PlayerDataManager::Instance();
  player.SetCoin(12);
  PopupSeasonSpinEventNormal* wheel = OpenWheel(true);
  r = 1500;  // under 50 coins: segment 2, 50 % off 30
  SpinToResult(wheel);
  ASSERT_EQ(wheel->saleItemPackCoinPrice, 15);
  app.StepSeconds(1.0f);  // the result's tweens played
  auto named = [wheel](const char* name) {
    return PopupShopCoin::FindChildByNameRecursive(wheel->GetGameObject(), name);
  };
  platform::GameObject* buy = named("ButtonBuy");
  platform::GameObject* spin = named("ButtonSpinAgain");
  ASSERT_NE(buy, nullptr);
  ASSERT_NE(spin, nullptr);
  int closes = 0;
  wheel->eventClose = [&closes] { ++closes; };
  player.SetCoin(40);
  const int hammers = Count(BoosterType::Hammer);
  const int writes = PlayerDataManager::Prefs().WriteCount();
  ASSERT_TRUE(TapWidget(app, buy));
  EXPECT_EQ(PlayerDataManager::Prefs().WriteCount(), writes + 1);
  EXPECT_EQ(Coins(), 40 - 15 + 15);
  EXPECT_EQ(Count(BoosterType::Hammer), hammers + 1);
  app.StepSeconds(0.3f);  // the coins are on their way
  ASSERT_EQ(closes, 0);
  EXPECT_TRUE(TapWidget(app, buy));
  EXPECT_TRUE(TapWidget(app, spin));
  EXPECT_EQ(Coins(), 40);
  EXPECT_EQ(Count(BoosterType::Hammer), hammers + 1);
  EXPECT_EQ(wheel->retryCount, 1);
  app.StepSeconds(4.0f);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(Coins(), 40);
  EXPECT_EQ(Count(BoosterType::Hammer), hammers + 1);
}

TEST_F(SeasonWheel, TooFewCoinsForThePackOfferTheSeasonPacksThenTheCoinShop) {
  PopupSeasonSpinEventNormal* wheel = OpenWheel(true);
  PlayerDataManager::Instance().SetCoin(0);
  wheel->saleItemPackCoinPrice = 10;
  wheel->OnPressBuyItem();
  EXPECT_EQ(Popups().CurrentPopupType(), PopupType::PopupBoosterChristmasPack1);
  // Closing the offer opens the coin shop.
  Popups().CurrentPopup()->OnEventClose();
  EXPECT_EQ(Popups().CurrentPopupType(), PopupType::PopupShopCoin);
  Popups().Close();
  app.StepFrames(2);
  PlayerDataManager::Instance().SetBuyBoosterPack("ChristmasPack_1");
  wheel->OnPressBuyItem();
  EXPECT_EQ(Popups().CurrentPopupType(), PopupType::PopupBoosterChristmasPack2);
  Popups().Close();
  app.StepFrames(2);
  PlayerDataManager::Instance().SetBuyBoosterPack("ChristmasPack_2");
  wheel->OnPressBuyItem();
  EXPECT_EQ(Popups().CurrentPopupType(), PopupType::PopupShopCoin);
  EXPECT_EQ(Coins(), 0);
}

}  // namespace
}  // namespace plumvale::test
