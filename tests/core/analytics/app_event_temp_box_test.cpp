/*
 * Checks the counters an analytics box gathers between events and the numbers of the enum members
 * used beside them. InitGamePlay clears what belongs to one play and leaves the session count and
 * fail streak alone, so those can build up over several levels. The session id is plain text
 * joined from a tick count and a second number.
 */
#include "core/analytics/app_event_temp_box.h"

#include <gtest/gtest.h>

#include "core/analytics/app_event_manager.h"

namespace plumvale {
namespace {

TEST(AppEventTempBox, LevelStartResetsThePerPlayFieldsOnly) {
  AppEventTempBox box;
  // Each field starts away from zero, so a reset that misses one shows up, as does one that clears
  // too much.
  box.UsedMoveCount = 7;
  box.GameUnMatchedMoveBlockCount = 3;
  box.gameContinueCount = 2;
  box.totalCollectCount = 40;
  box.listUsedBoosterOrder.resize(2);
  box.sessionGamePlayCount = 5;
  box.countFailStreak = 4;
  box.InitGamePlay();
  EXPECT_EQ(box.UsedMoveCount, 0);
  EXPECT_EQ(box.GameUnMatchedMoveBlockCount, 0);
  EXPECT_EQ(box.gameContinueCount, 0);
  EXPECT_EQ(box.totalCollectCount, 0);
  EXPECT_TRUE(box.listUsedBoosterOrder.empty());
  EXPECT_EQ(box.sessionGamePlayCount, 5);
  EXPECT_EQ(box.countFailStreak, 4);
}

TEST(AppEventTempBox, TotalCollectCountSumsTheGoals) {
  AppEventTempBox box;
  box.SetTotalCollectCount(std::vector<int>{});
  EXPECT_EQ(box.totalCollectCount, 0);
  box.SetTotalCollectCount(std::vector<int>{10, 0, 5, 25});
  EXPECT_EQ(box.totalCollectCount, 40);
}

TEST(AppEventTempBox, StartValuesAndSessionId) {
  AppEventTempBox box;
  EXPECT_EQ(box.adAccessedBy, AppEventManager::AdAccessedBy::Etc);
  EXPECT_EQ(box.didClearLastPlayedLevel, -1);
  EXPECT_TRUE(box.firstSessionFailCheck);
  EXPECT_FALSE(box.SessionId.has_value());
  // The two decimal numbers are joined with no separator or padding, so 1 and 0 give "10".
  EXPECT_EQ(AppEventTempBox::MakeSessionId(638400000000000000LL, 2147483646),
            "6384000000000000002147483646");
  EXPECT_EQ(AppEventTempBox::MakeSessionId(1, 0), "10");
  // Ticks of today lie well past 2020-01-01 (637134336000000000).
  EXPECT_GT(AppEventTempBox::LocalTicksNow(), 637134336000000000LL);
}

// Inserting or reordering members would shift the implicit numbers after them; checking members at
// high positions catches a shift from an earlier insertion.
TEST(AppEventVocabulary, MembersKeepTheirNumbers) {
  EXPECT_EQ(int(AppEventManager::AdAccessedBy::First_Session_Game_Start), 33);
  EXPECT_EQ(int(AppEventManager::AdAccessedBy::Etc), 34);
  EXPECT_EQ(int(AppEventManager::CoinCategory::SeasonSpinEvent), 13);
  EXPECT_EQ(int(AppEventManager::ItemEarnedBy::Other_Reward), 44);
  EXPECT_EQ(int(AppEventManager::PurchaseTypeOfPopup::NoAds), 31);
  EXPECT_EQ(int(AppEventManager::CoinPurchasedProductType::Etc), 35);
  EXPECT_EQ(int(AdRewardType::StartMove3), 14);
}

}  // namespace
}  // namespace plumvale
