// Starting a level: the announcement, the first board step, pieces placed before play, the road
// level's input, and the frozen-board watchdog.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/analytics/app_event_manager.h"
#include "core/net/net_request_level_clear_rate_log.h"
#include "core/profile/player_data_manager.h"
#include "level/booster_type.h"
#include "level/chip_type.h"
#include "level/goal_target.h"
#include "pieces/chip.h"
#include "platform/runtime/time.h"
#include "play/busy_watchdog.h"
#include "services/ads/ads_manager.h"
#include "support/build_features.h"
#include "support/play_fixture.h"

namespace plumvale {
namespace {

// Starts levels with different profile settings and checks what has happened by the time the
// player could move. The profile is both input and output: a start reads the chosen boosters,
// losing streak, level number and payments, then takes spent boosters out of it. Placed pieces
// arrive during the first board step, so those tests wait for isFirstBoardSetting to clear before
// counting. Several counters are static and outlive a test, so they are compared with a value read
// beforehand.
std::vector<std::string> Filler() { return std::vector<std::string>(9, std::string(9, '.')); }
// Cells without a chip, for starts where a placed piece must find nothing to go on.
std::vector<std::string> Empty() { return std::vector<std::string>(9, std::string(9, '-')); }

class LevelStart : public test::PlayTest {
 protected:
  // A neutral profile: no booster chosen but one of each in stock, no streak, and a level far
  // below the forced interstitial. A test changes just the value it is about.
  void SetUp() override {
    PlayTest::SetUp();
    auto& profile = PlayerDataManager::Instance();
    profile.runPreBooster = {false, false, false};
    profile.BoosterCount.fill(1);
    profile.lastLevelStreakFailCount = 0;
    profile.CurrentLevelNo = 1;
    profile.PayCount = 0;
  }
  int CountOnBoard(ChipType kind) {
    int n = 0;
    for (int x = 0; x < 9; ++x)
      for (int y = 0; y < 9; ++y)
        if (Chip* c = ChipAt(x, y); c != nullptr && c->chipType == kind) ++n;
    return n;
  }
};

TEST_F(LevelStart, AnnouncingAPlayCountsItAndMakesASessionId) {
  auto& box = AppEventManager::m_TempBox;
  const int plays = box.sessionGamePlayCount;
  const int events = AppEventManager::Instance().levelStartEventCount;
  const int requests = NetRequestLevelClearRateLog::levelStartRequests;
  // CompleteGameStart is static and gets no level passed in, so the current map has to be set
  // before the call.
  MapData::main = Level(Filler());
  GameMain::CompleteGameStart();
  EXPECT_EQ(box.sessionGamePlayCount, plays + 1);
  ASSERT_TRUE(box.SessionId.has_value());
  EXPECT_GT(box.SessionId->size(), 18u);
  EXPECT_EQ(AppEventManager::Instance().levelStartEventCount, events + 1);
  EXPECT_EQ(NetRequestLevelClearRateLog::levelStartRequests, requests + 1);
}

TEST_F(LevelStart, PlayBeginsAtOnceAndSettlesAtTheLowRate) {
  // A leftover value, so that the 0 checked below proves the start resets it.
  AppEventManager::m_TempBox.UsedMoveCount = 9;
  Start(Level(Filler(), 25));
  EXPECT_TRUE(Game().isPlaying);
  EXPECT_EQ(Game().MoveCount(), 25);
  EXPECT_EQ(AppEventManager::m_TempBox.UsedMoveCount, 0);
  EXPECT_EQ(platform::Time::TargetFrameRate(), 30);
  EXPECT_FALSE(Game().doingStartCameraTween);
}

TEST_F(LevelStart, RoadLevelTakesInputOnceTheFirstBoardStepEnds) {
  auto level = Level(Filler());
  level->target = GoalTarget::Glimmerway;
  Start(level);
  EXPECT_TRUE(Game().isPlaying);
}

TEST_F(LevelStart, PreLevelBombsArePlacedAndSpent) {
  auto& profile = PlayerDataManager::Instance();
  // The second entry brings one horizontal and one vertical line piece, the third brings two
  // bombs. The first entry stands for the extra moves.
  profile.runPreBooster = {false, true, true};
  Start(Level(Filler()));
  ASSERT_TRUE(app.StepUntil([&] { return !Game().isFirstBoardSetting; }, 1000));
  EXPECT_EQ(CountOnBoard(ChipType::HBomb), 1);
  EXPECT_EQ(CountOnBoard(ChipType::VBomb), 1);
  EXPECT_EQ(CountOnBoard(ChipType::SimpleBomb), 2);
  EXPECT_EQ(profile.BoosterCount[static_cast<size_t>(BoosterType::PreHBomb)], 0);
  EXPECT_EQ(profile.BoosterCount[static_cast<size_t>(BoosterType::PreSimpleBomb)], 0);
  // The choices are cleared once used; otherwise the next level would start with them again.
  EXPECT_EQ(profile.runPreBooster, (std::array<bool, 3>{false, false, false}));
}

TEST_F(LevelStart, BoosterWithNothingToPlaceOnIsNotSpentButExtraMovesAre) {
  auto& profile = PlayerDataManager::Instance();
  profile.runPreBooster = {true, true, false};
  const int saves = profile.boosterSaveCount;
  Start(Level(Empty(), 20));
  ASSERT_TRUE(
      app.StepUntil([&] { return !Game().isFirstBoardSetting && Game().CanIWait(); }, 1000));
  // The bombs had no chip to go on: the booster stays.
  EXPECT_EQ(profile.BoosterCount[static_cast<size_t>(BoosterType::PreHBomb)], 1);
  // Moves need no chip.
  EXPECT_EQ(profile.BoosterCount[static_cast<size_t>(BoosterType::PrePlusMove)], 0);
  // 20 moves from the level plus 3 from the booster.
  EXPECT_EQ(Game().MoveCount(), 23);
  // Two boosters were chosen but one was spent, and the stock is saved once.
  EXPECT_EQ(profile.boosterSaveCount, saves + 1);
}

TEST_F(LevelStart, LongLosingStreakGetsARainbowBombAtExactlyTen) {
  // The neighbours on both sides show that the test is for equality: 11 gets nothing, just like 9.
  for (int streak : {9, 10, 11}) {
    SCOPED_TRACE(streak);
    PlayerDataManager::Instance().lastLevelStreakFailCount = streak;
    Start(Level(Filler()));
    ASSERT_TRUE(app.StepUntil([&] { return !Game().isFirstBoardSetting; }, 1000));
    EXPECT_EQ(CountOnBoard(ChipType::RainbowBomb), streak == 10 ? 1 : 0);
  }
}

// The order of the starts matters. The two refused ones, level 299 and a paying player at 300,
// come first and must not use up the run's single interstitial, or the third start would get none.
// The fourth repeats the third and adds nothing.
TEST_F(LevelStart, ForcedInterstitialOnlyFromLevel300ForNonPayersOncePerRun) {
  auto& ads = AdsManager::Instance();
  auto& profile = PlayerDataManager::Instance();
  // Static, so an earlier level may have used it up; it is armed again here.
  GameMain::showForceAD = true;
  const int before = ads.interstitialRequests;
  profile.CurrentLevelNo = 299;
  Start(Level(Filler()));
  EXPECT_EQ(ads.interstitialRequests, before);
  profile.CurrentLevelNo = 300;
  profile.PayCount = 1;
  Start(Level(Filler()));
  EXPECT_EQ(ads.interstitialRequests, before);
  profile.PayCount = 0;
  Start(Level(Filler()));
  EXPECT_EQ(ads.interstitialRequests, before + 1);
  Start(Level(Filler()));
  EXPECT_EQ(ads.interstitialRequests, before + 1);
}

TEST_F(LevelStart, WatchdogReportsAFrozenBoard) {
  SKIP_WHERE_COMPILED_OUT("the busy watchdog");
  std::vector<std::string> reports;
  BusyWatchdog::onStall.Set([&](const std::string& r) { reports.push_back(r); });
  Start(Level(Filler()));
  Game().matching += 1;  // a decrement that never comes
  // Still silent at 9.5 seconds, reported by 10.5. The single report also shows that the stall is
  // not announced again on each frame.
  app.StepSeconds(9.5f);
  EXPECT_TRUE(reports.empty());
  app.StepSeconds(1.0f);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("matching=1"), std::string::npos) << reports[0];
  // The report also names the source file in which the counter was raised, here this test.
  EXPECT_NE(reports[0].find("level_start_test.cpp"), std::string::npos) << reports[0];
  // Balances the increment above so that the board does not stay busy after the test.
  Game().matching -= 1;
}

}  // namespace
}  // namespace plumvale
