// The daily wheel: the free spin, the paid spin and its coins, and the close.
#include <cmath>
#include <string>

#include "platform/clock/date_time.h"
#include "shop_fixture.h"
#include "ui/popups/popup_daily_spin_reward.h"
#include "ui/popups/spin_wheel.h"

namespace plumvale::test {
namespace {

// Runs the daily wheel with its two outside inputs replaced: a fake clock decides which day it is,
// and a draw source returns whatever number the test has put in r. The date of the last bonus then
// decides whether a spin is free or costs coins. A test sets date, coins and r before pressing
// spin, steps the app until the button comes back, and reads coins, boosters and the popup on top.
// Both replacements are static, so they must be undone before the fixture goes.
class DailySpin : public ShopTest {
 public:
  void SetUp() override {
    ShopTest::SetUp();
    PopupDailySpinReward::clock = &clock;
    // The lambda ignores the range it is given and reads r at the moment of the draw, so r has to
    // be set before the spin is pressed.
    SpinWheel::drawSource.Set([this](int) { return r; });
    // A negative value leaves the date empty, as for a player with no bonus yet, so a test starts
    // with a free spin unless it calls LastBonus(0).
    LastBonus(-1);
  }
  void TearDown() override {
    // The draw source captures this and the clock pointer leads to a member, so both would dangle
    // once the fixture is destroyed.
    SpinWheel::drawSource.Reset();
    PopupDailySpinReward::clock = nullptr;
    ShopTest::TearDown();
  }
  // The last daily bonus `daysAgo` days before now (0: today).
  void LastBonus(int daysAgo) {
    platform::DateTime now = platform::LocalNow(clock);
    now.hour = 0;
    now.minute = 1;
    // Goes back in whole days of 86400 seconds from one minute past midnight today: 0 gives 00:01
    // today, 1 gives 00:01 yesterday.
    platform::DateTime then = platform::DateTimeFromWallTicks(
        platform::WallTicks(now) -
        static_cast<std::int64_t>(daysAgo) * 86400 * platform::TICKS_PER_SECOND);
    PlayerDataManager::Instance().lastRecvDailyBonusDateTime =
        daysAgo < 0 ? platform::DateTime{} : then;
  }
  PopupDailySpinReward* OpenWheel() {
    return Open<PopupDailySpinReward>(PopupType::PopupEventDailySpinReward);
  }
  // Presses spin and steps until the result has come (about 6.5 s).
  void SpinToResult(PopupDailySpinReward* wheel) {
    wheel->OnPressSpin();
    app.StepFrames(2);
    // The disabled button proves that a spin has begun. Without this check the wait below would be
    // satisfied at once by a button that never went off.
    ASSERT_FALSE(wheel->enableButton);
    ASSERT_TRUE(app.StepUntil([wheel] { return wheel->enableButton; }, 600));
  }

  // Twelve hours past a whole number of days, so the base time is noon, well away from a change of
  // date.
  platform::FakeClock clock{platform::SysTime{} + std::chrono::hours(24 * 20522 + 12)};
  int r = 0;
};

TEST_F(DailySpin, TheFreeSpinTakesNoCoinsAndTheNextCostsFive) {
  PopupDailySpinReward* wheel = OpenWheel();
  ASSERT_NE(wheel, nullptr);
  EXPECT_TRUE(wheel->ObjsSpinButton[0]->ActiveSelf());
  EXPECT_FALSE(wheel->objCloseButton->ActiveSelf());  // the free spin comes first
  // Seven coins would cover the price of five, so a free spin charged by mistake would show as 2.
  PlayerDataManager::Instance().SetCoin(7);
  r = 999;  // a hammer
  const int hammers = Count(BoosterType::Hammer);
  SpinToResult(wheel);
  EXPECT_EQ(wheel->selectedRewardItemDataIndex, 7);
  // The wheel rests with segment 7 (45 x 7 degrees clockwise of the top) under the pointer.
  const float rest = std::fmod(wheel->rouletteBody->GetTransform().LocalRotation(), 360.0f);
  // fmod drops the full turns made while spinning and leaves the resting angle, 45 x 7 = 315.
  EXPECT_NEAR(rest, 315.0f, 0.01f);
  EXPECT_EQ(Count(BoosterType::Hammer), hammers + 1);
  EXPECT_EQ(Coins(), 7);
  EXPECT_FALSE(wheel->spinByCoin);
  EXPECT_TRUE(wheel->objCloseButton->ActiveSelf());
  EXPECT_TRUE(wheel->ObjsSpinButton[1]->ActiveSelf());
  EXPECT_EQ(Popups().CurrentPopupType(), PopupType::PopupRewardItems);
  // Takes away the reward popup on top; the wheel beneath stays open and the same pointer is
  // pressed again.
  Popups().Close();
  app.StepFrames(1);
  // The day's free spin is gone; the next takes its 5 coins with its result.
  LastBonus(0);
  r = 0;  // 50 coins
  // Pressed by hand and not through SpinToResult, because the coins must also be read in mid-spin,
  // where they are still 7.
  wheel->OnPressSpin();
  app.StepFrames(2);
  EXPECT_TRUE(wheel->spinByCoin);
  EXPECT_EQ(Coins(), 7);
  ASSERT_TRUE(app.StepUntil([wheel] { return wheel->enableButton; }, 600));
  EXPECT_EQ(Coins(), 7 - 5 + 50);
}

TEST_F(DailySpin, FourCoinsOpenTheCoinShopAndTheWheelStaysStill) {
  LastBonus(0);
  PopupDailySpinReward* wheel = OpenWheel();
  // One coin short of the price of five.
  PlayerDataManager::Instance().SetCoin(4);
  wheel->OnPressSpin();
  app.StepFrames(2);
  EXPECT_TRUE(wheel->enableButton);
  EXPECT_EQ(Popups().CurrentPopupType(), PopupType::PopupShopCoin);
  EXPECT_EQ(Coins(), 4);
}

TEST_F(DailySpin, AnInterruptedPaidSpinTakesNothing) {
  LastBonus(0);
  PopupDailySpinReward* wheel = OpenWheel();
  // Exactly the price, so a charge would leave 0.
  PlayerDataManager::Instance().SetCoin(5);
  wheel->OnPressSpin();
  app.StepSeconds(2.0f);
  Popups().CloseAllPopup(false);  // a scene change mid-spin
  // Together with the 2 s before the close this makes 8 s, past the 6.5 s or so a spin takes, so a
  // late result would have had time to charge or pay out.
  app.StepSeconds(6.0f);
  EXPECT_EQ(Coins(), 5);
  EXPECT_FALSE(Popups().IsOpenPopupNow());
}

TEST_F(DailySpin, DoublingByAdIsOfferedForSegmentsThreeFourAndSix) {
  for (int segment = 0; segment < PopupDailySpinReward::MaxItem; ++segment)
    EXPECT_EQ(PopupDailySpinReward::DoubleByAd(segment),
              segment == 3 || segment == 4 || segment == 6)
        << segment;
}

TEST_F(DailySpin, ClosingOffersTheStarterPackOnceToPlayersWhoNeverPaidFromLevelFifty) {
  LastBonus(0);
  const struct {
    int level;
    int payCount;
    bool offered;
  } cases[] = {{49, 0, false}, {50, 0, true}, {80, 1, false}};
  // Levels 49 and 50 stand on either side of the limit, and the level 80 player is high enough but
  // has paid once.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    PlayerDataManager::Instance().CurrentLevelNo = c.level;
    PlayerDataManager::Instance().PayCount = c.payCount;
    PopupDailySpinReward* wheel = OpenWheel();
    wheel->OnEventClose();
    wheel->OnEventClose();  // closed already: nothing runs twice
    // A count of one after two closes shows that the second did not stack another offer.
    EXPECT_EQ(Popups().OpenCount(), c.offered ? 1 : 0);
    EXPECT_EQ(Popups().CurrentPopupType() == PopupType::PopupStarterPack, c.offered);
    Popups().CloseAllPopup(false);
    app.StepFrames(2);
  }
}

}  // namespace
}  // namespace plumvale::test
