// The ads manager against the simulated mediation service: interstitial pacing, load retries,
// the daily no-ads offer, rewarded adverts and their callbacks, the banner and no-ads mode.
#include "services/ads/ads_manager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/analytics/app_event_manager.h"
#include "core/net/server_data_table.h"
#include "core/profile/player_data_manager.h"
#include "play/game_main.h"
#include "services/store_run.h"
#include "support/temp_dir.h"
#include "ui/localisation/localizing_string_manager.h"

namespace plumvale::test {
namespace {

using app_event::AdAccessedBy;

// Counts over everything sent since the list was last cleared, so the tests take the count before
// an action and compare it with the count after.
int CountSent(const std::string& name) {
  const auto& sent = AppEventManager::Instance().sentEvents;
  return static_cast<int>(std::count(sent.begin(), sent.end(), name));
}

// Each test gets its own data folder and StoreRun, and its body starts only once an interstitial
// and a rewarded advert are both loaded. A test that needs "not loaded" must therefore use the
// loaded advert up first.
class AdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    run = std::make_unique<StoreRun>(dir / "data");
    AppEventManager::Instance().sentEvents.clear();
    ASSERT_TRUE(Step([this] { return Ready(); }));
  }
  void TearDown() override { run.reset(); }
  bool Ready() {
    return run->services->Ads().IsInterstitialReady(Ads().InterstitialAdUnitId) &&
           run->services->Ads().IsRewardedAdReady(Ads().RewardedAdUnitId);
  }
  // Gives up after the given number of frames and then returns false, so callers wrap it in
  // ASSERT_TRUE to stop at a condition that never came.
  bool Step(const std::function<bool()>& until, int frames = 200) {
    return run->app.StepUntil(until, frames);
  }
  AdsManager& Ads() { return AdsManager::Instance(); }
  std::size_t AdCards() { return run->presenter.AdCardsShown().size(); }

  // Declared before run, so it is destroyed after it: the store never outlives the folder it
  // writes to.
  TempDir dir;
  std::unique_ptr<StoreRun> run;
};

TEST_F(AdsTest, InterstitialPacing) {
  struct Case {
    const char* name;
    int cleared;
    double seconds;  // since the pacing restarted
    const char* country;
    int level;
    int payCount;
    bool force;
    bool noAds;
    bool shown;
  };
  // The rows sit on both sides of each limit: 5 cleared levels or 180 s make an advert due. In PH,
  // one cleared level is enough from level 100 on if the player never paid, so level 99 or a
  // PayCount of 1 falls back to the ordinary limits. Forcing skips the pacing but not no-ads mode.
  const std::vector<Case> cases = {
      {"four cleared within 180 s", 4, 60, "", 10, 0, false, false, false},
      {"the fifth cleared", 5, 60, "", 10, 0, false, false, true},
      {"180 s with none cleared", 0, 180, "", 10, 0, false, false, true},
      {"179 s", 0, 179, "", 10, 0, false, false, false},
      {"level 100, never paid, PH: one level is enough", 1, 0, "PH", 100, 0, false, false, true},
      {"level 99 in PH", 1, 0, "PH", 99, 0, false, false, false},
      {"level 100 in PH, paid once", 1, 0, "PH", 100, 1, false, false, false},
      {"level 100 elsewhere", 1, 0, "FR", 100, 0, false, false, false},
      {"forced", 0, 0, "", 10, 0, true, false, true},
      {"forced in no-ads mode", 5, 200, "", 10, 0, true, true, false},
  };
  PlayerDataManager& profile = PlayerDataManager::Instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ServerDataTable::Instance().InterstitalGameClearCount = 5;
    // Today's offer is already seen: the advert's end runs the action at once.
    PlayerDataManager::Instance().SaveNoAdPopupLastSeenDate(
        platform::UtcNow(run->services->AppClock()));
    Ads().Init();
    // An earlier row may have used its interstitial up. Without this wait a row could fail for
    // want of a loaded advert and not because of its pacing.
    ASSERT_TRUE(Step([this] { return Ready(); }));
    Ads().SetNoAdsMode(c.noAds);
    profile.CurrentLevelNo = c.level;
    profile.PayCount = c.payCount;
    PlayerDataManager::Prefs().SetString("CountryCode", c.country);
    // Restarts the pacing after the loading wait above, so that c.seconds is measured from here
    // and the frames spent loading do not push the 179 s row over the limit.
    Ads().ResetAdTime();
    Ads().GameClearedCountForAD = c.cleared;
    run->Wait(c.seconds);
    const std::size_t cards = AdCards();
    const int impressions = CountSent("ShowIntetstitialAD");
    bool ran = false;
    Ads().ShowInterstitialAd(
        AdAccessedBy::Game_Fail, [&] { ran = true; }, c.force);
    // No frame has run since the call. A refused advert must already have run the action, while a
    // shown one must still be holding it; the Step below then lets the advert end.
    EXPECT_EQ(ran, !c.shown);  // not shown: at once
    ASSERT_TRUE(Step([&] { return ran; }));
    EXPECT_EQ(AdCards(), cards + (c.shown ? 1 : 0));
    EXPECT_EQ(CountSent("ShowIntetstitialAD"), impressions + (c.shown ? 1 : 0));
    if (c.shown) {
      EXPECT_EQ(Ads().GameClearedCountForAD, 0);
    }
  }
}

TEST_F(AdsTest, ADueInterstitialNotLoadedSendsNoImpressionAndRestartsThePacing) {
  Ads().GameClearedCountForAD = 5;
  // Use the loaded one up, and fail the next load.
  run->services->Ads().ScriptLoadOutcome(false);
  // The failing outcome is scripted before this show because the load that follows the advert
  // takes it. The empty callback is deliberate: nothing waits on this advert.
  Ads().ShowInterstitialAd(AdAccessedBy::Game_Fail, {}, true);
  ASSERT_TRUE(Step([this] { return Ads().interstitialRetryAttempt == 1; }));
  PlayerDataManager::Instance().SaveNoAdPopupLastSeenDate(
      platform::UtcNow(run->services->AppClock()));
  // The day's offer was still unseen when the first advert ended and its next load failed, so it
  // may be open by now. Closing it, with today marked as seen, leaves the second call to the
  // pacing and the missing advert alone.
  run->popups->CloseAllPopup(false);
  const int impressions = CountSent("ShowIntetstitialAD");
  const std::size_t cards = AdCards();
  Ads().GameClearedCountForAD = 5;
  bool ran = false;
  Ads().ShowInterstitialAd(
      AdAccessedBy::Level_Clear_Click_Next_Button, [&] { ran = true; }, false);
  // Checked without stepping a frame: with no advert to wait for, the level end must go on at
  // once. The count still falls from 5 to 0, so the next advert has to become due afresh.
  EXPECT_TRUE(ran);
  EXPECT_EQ(CountSent("ShowIntetstitialAD"), impressions);
  EXPECT_EQ(AdCards(), cards);
  EXPECT_EQ(Ads().GameClearedCountForAD, 0);
}

TEST(AdsManager, LoadFailuresRetryAfterDoublingDelaysCappedAt64Seconds) {
  TempDir dir;
  StoreRun run(dir / "data", {{"PLUMVALE_ADS_SIM_FILL_RATE", "0"}});
  AdsManager& ads = AdsManager::Instance();
  std::vector<double> interstitialAt;
  std::vector<double> rewardedAt;
  auto now = [&] { return run.app.Engine().GetTime().unscaledTime; };
  // Notes one time for each failure: when the attempt counter reaches 1 the list is empty and gets
  // an entry, and on later frames 1 > 1 is false until the counter moves to 2. It has to run on
  // every frame, or a failure would be timed late.
  auto note = [&] {
    if (ads.interstitialRetryAttempt > static_cast<int>(interstitialAt.size()))
      interstitialAt.push_back(now());
    if (ads.rewardedRetryAttempt > static_cast<int>(rewardedAt.size())) rewardedAt.push_back(now());
  };
  // Eight failures give seven gaps, 2 + 4 + 8 + 16 + 32 + 64 + 64 = 190 s in all, so the frame
  // budget must cover more than that.
  ASSERT_TRUE(run.app.StepUntil(
      [&] {
        note();
        return interstitialAt.size() >= 8 && rewardedAt.size() >= 8;
      },
      50 * 300));
  for (const auto* at : {&interstitialAt, &rewardedAt}) {
    std::vector<int> gaps;
    for (std::size_t i = 1; i < at->size(); ++i)
      gaps.push_back(static_cast<int>((*at)[i] - (*at)[i - 1] + 0.5));
    EXPECT_EQ(gaps, (std::vector<int>{2, 4, 8, 16, 32, 64, 64}));
  }
  // A load that fills starts the sequence over.
  run.services->Ads().ScriptLoadOutcome(true);
  // One outcome for each of the two formats, as both have a load to come. The wait below is long
  // because the next retry can be 64 s away.
  run.services->Ads().ScriptLoadOutcome(true);
  ASSERT_TRUE(run.app.StepUntil(
      [&] { return ads.interstitialRetryAttempt == 0 && ads.rewardedRetryAttempt == 0; }, 50 * 70));
}

TEST_F(AdsTest, TheNoAdsOfferOpensOncePerUtcDayAndHoldsTheLevelEndUntilItCloses) {
  Ads().GameClearedCountForAD = 5;
  bool ran = false;
  Ads().ShowInterstitialAd(
      AdAccessedBy::Level_Clear_Click_Next_Button, [&] { ran = true; }, false);
  ASSERT_TRUE(Step([this] { return run->popups->CurrentPopupType() == PopupType::PopupNoAds; }));
  // The advert is over but the offer is open, so the level end is still held. Only closing the
  // popup releases it, within the same call.
  EXPECT_FALSE(ran);
  run->popups->CurrentPopup()->OnEventClose();
  EXPECT_TRUE(ran);

  // The same UTC day: the action runs as the advert ends.
  ASSERT_TRUE(Step([this] { return Ready(); }));
  ran = false;
  // Forced, because the advert just shown restarted the pacing and another would not be due yet.
  Ads().ShowInterstitialAd(
      AdAccessedBy::Game_Fail, [&] { ran = true; }, true);
  ASSERT_TRUE(Step([&] { return ran; }));
  EXPECT_EQ(run->popups->OpenCount(), 0);

  // The next UTC day: again.
  run->Wait(24 * 3600);
  // The 24 hours just waited reach the next UTC date from whatever time of day the test began.
  ASSERT_TRUE(Step([this] { return Ready(); }));
  ran = false;
  Ads().ShowInterstitialAd(
      AdAccessedBy::Game_Fail, [&] { ran = true; }, true);
  ASSERT_TRUE(Step([this] { return run->popups->CurrentPopupType() == PopupType::PopupNoAds; }));
  EXPECT_FALSE(ran);
}

TEST(AdsManager, ALoadFailureOpensNoOfferWhileALevelIsInPlay) {
  TempDir dir;
  StoreRun run(dir / "data", {{"PLUMVALE_ADS_SIM_FILL_RATE", "0"}});
  // Leaves no popup open from the start of the run, so that the OpenCount of 0 below speaks for
  // the load failure alone.
  run.popups->CloseAllPopup(false);
  auto* game = platform::GameObject::Create("GameMain")->AddComponent<GameMain>();
  game->isPlaying = true;
  // No offer seen yet today; every load fails.
  PlayerDataManager::Instance().SaveNoAdPopupLastSeenDate({});
  AdsManager& ads = AdsManager::Instance();
  ads.Init();
  ASSERT_TRUE(run.app.StepUntil([&] { return ads.interstitialRetryAttempt == 1; }, 50));
  EXPECT_EQ(run.popups->OpenCount(), 0);
  // Out of play, the next failure opens it.
  game->isPlaying = false;
  // The second failure follows the first by the 2 s retry delay, and isPlaying is the only thing
  // changed in between.
  ASSERT_TRUE(run.app.StepUntil([&] { return ads.interstitialRetryAttempt == 2; }, 50 * 5));
  EXPECT_EQ(run.popups->CurrentPopupType(), PopupType::PopupNoAds);
}

TEST_F(AdsTest, RewardedAdvertsAnswerWhetherTheRewardWasEarned) {
  struct Case {
    const char* name;
    platform::AdCardOutcome outcome;
    bool earned;
  };
  for (const Case& c :
       {Case{"closed before the reward", platform::AdCardOutcome::ClosedEarly, false},
        Case{"watched to the reward", platform::AdCardOutcome::Watched, true}}) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Step([this] { return Ready(); }));
    run->presenter.ScriptAdOutcome(c.outcome);
    const int impressions = CountSent("RewardAdImpression");
    // A list and not a flag, so that a second callback would show. The three extra frames below
    // give a late one time to arrive before the comparison with exactly one answer.
    std::vector<bool> answers;
    Ads().ShowRewardedAd(AdAccessedBy::Game_Continue,
                         [&](bool earned) { answers.push_back(earned); });
    ASSERT_TRUE(Step([&] { return !answers.empty(); }));
    run->app.StepFrames(3);
    EXPECT_EQ(answers, std::vector<bool>{c.earned});
    // The impression counts the advert being shown, so it goes up by one even when the reward was
    // not earned.
    EXPECT_EQ(CountSent("RewardAdImpression"), impressions + 1);
  }
}

TEST_F(AdsTest, ARewardedAdvertNotReadyShowsTheToastAndNeverCallsBack) {
  run->services->Ads().ScriptLoadOutcome(false);
  Ads().ShowRewardedAd(AdAccessedBy::DailySpin, [](bool) {});  // uses the loaded one up
  ASSERT_TRUE(Step([this] { return Ads().rewardedRetryAttempt == 1; }));
  // Taken after the first advert, which sends an impression of its own.
  const int impressions = CountSent("RewardAdImpression");
  bool called = false;
  Ads().ShowRewardedAd(AdAccessedBy::DailyFreeCoin, [&](bool) { called = true; });
  run->app.StepFrames(20);
  EXPECT_FALSE(called);
  EXPECT_EQ(CountSent("RewardAdImpression"), impressions);
  // Fatal on purpose: calling back() on an empty list is undefined behaviour.
  ASSERT_FALSE(run->presenter.Toasts().empty());
  EXPECT_EQ(run->presenter.Toasts().back().text, "Ad not available. Please try again later.");
  // On a Korean device the toast says it in Korean.
  LocalizingStringManager& strings = LocalizingStringManager::Instance();
  strings.Build(platform::SystemLanguage::Korean);
  Ads().ShowRewardedAd(AdAccessedBy::DailyFreeCoin, [&](bool) { called = true; });
  run->app.StepFrames(20);
  EXPECT_FALSE(called);
  const std::string korean = strings.GetLangValue("TOAST_AD_NOT_READY");
  // These two checks give the last comparison its meaning: the looked-up text must exist and
  // differ from the English one, or an untranslated toast would pass.
  EXPECT_FALSE(korean.empty());
  EXPECT_NE(korean, "Ad not available. Please try again later.");
  EXPECT_EQ(run->presenter.Toasts().back().text, korean);
}

TEST_F(AdsTest, TheBannerFollowsTheLastRequestAndNoAdsModeHidesIt) {
  const std::string& unit = Ads().BannerAdUnitId;
  Ads().ShowBanner(true);
  // Asking twice must do no harm: one SetNoAdsMode below is still enough to hide the banner.
  Ads().ShowBanner(true);
  run->app.StepFrames(1);
  EXPECT_TRUE(run->services->Ads().IsBannerVisible(unit));
  Ads().SetNoAdsMode(true);
  run->app.StepFrames(1);
  EXPECT_FALSE(run->services->Ads().IsBannerVisible(unit));
  Ads().ShowBanner(true);
  // In no-ads mode a new request is dropped and not remembered as showing. The mode is also
  // written to the preferences, which the next line reads back.
  EXPECT_FALSE(Ads().isBannerShowing);
  EXPECT_TRUE(PlayerDataManager::Prefs().GetBool(PlayerDataManager::NoAdsEnabledKey));
}

TEST(AdsManager, ABannerAskedForBeforeTheServiceIsReadyShowsOnceItIs) {
  TempDir dir;
  StoreRun run(dir / "data", {{"PLUMVALE_ADS_SIM_INIT_SECONDS", "1"}});
  AdsManager::Instance().ShowBanner(true);
  // The simulated service takes 1 s to start, so the request above comes too early to be carried
  // out. It has to be remembered, as nothing asks again before the banner appears.
  EXPECT_FALSE(run.services->Ads().IsBannerVisible(AdsManager::Instance().BannerAdUnitId));
  ASSERT_TRUE(run.app.StepUntil(
      [&] { return run.services->Ads().IsBannerVisible(AdsManager::Instance().BannerAdUnitId); },
      200));
}

}  // namespace
}  // namespace plumvale::test
