// The progress record between the profile and the server: what a save carries and what a load
// applies.
#include <gtest/gtest.h>

#include "core/net/facebook_user_data.h"
#include "core/net/net_request_user_data.h"
#include "core/profile/player_data_manager.h"
#include "core/util/util_manager.h"
#include "platform/prefs/preferences.h"
#include "support/headless_app.h"

namespace {

using plumvale::FacebookUserData;
using plumvale::PlayerDataManager;

// A float cannot hold most prices exactly: 4.99f is a little below 4.99, and 100 times that is
// about 498.99998. Cutting off the fraction would send 498, so the value has to be rounded to
// reach 499.
TEST(FacebookUserData, ASaveCarriesDollarsAsRoundedCents) {
  plumvale::test::HeadlessApp app;
  PlayerDataManager& p = PlayerDataManager::Instance();
  for (auto [dollars, cents] :
       {std::pair{4.99f, 499}, {2.5f, 250}, {0.29f, 29}, {1234.56f, 123456}, {0.0f, 0}}) {
    SCOPED_TRACE(dollars);
    p.PayTotalDollar = dollars;
    EXPECT_EQ(FacebookUserData::FromProfile(p).pay_total, cents);
    // and back without losing a cent
    FacebookUserData d = FacebookUserData::FromProfile(p);
    // LoadData ignores a record without a level, so one is set to make sure that the amount is
    // really applied.
    d.gid = 1;
    d.LoadData(p);
    EXPECT_EQ(FacebookUserData::FromProfile(p).pay_total, cents);
  }
}

TEST(FacebookUserData, ASaveRecordCarriesTheProfile) {
  plumvale::test::HeadlessApp app;
  PlayerDataManager& p = PlayerDataManager::Instance();
  p.CurrentLevelNo = 57;
  p.SetCoin(321);
  p.AllLevelCleared = true;
  // The slots count from 0 and the record's fields from 1, so the first slot goes out as
  // booster_1. The two fields beyond these eight values are sent as 0.
  p.BoosterCount = {1, 2, 3, 4, 5, 6, 7, 8};
  p.lastLevelStreakFailCount = 3;
  p.lastRecvDailyBonusDateTime = {2026, 3, 4, 17, 5, 9, 0, 3600};
  const FacebookUserData d = FacebookUserData::FromProfile(p);
  EXPECT_EQ(d.gid, 57);
  EXPECT_EQ(d.coin, 321);
  EXPECT_EQ(d.all_clear_level, 1);
  EXPECT_EQ(d.first_play, 0);
  EXPECT_EQ(d.count_fail_streak, 3);
  EXPECT_EQ((std::array{d.booster_1, d.booster_2, d.booster_3, d.booster_4, d.booster_5,
                        d.booster_6, d.booster_7, d.booster_8, d.booster_9, d.booster_10}),
            (std::array{1, 2, 3, 4, 5, 6, 7, 8, 0, 0}));
  EXPECT_EQ(d.last_daily_bonus,
            plumvale::UtilManager::ConvertToTimestamp(p.lastRecvDailyBonusDateTime));
  // A save does not fill in the login time; it stays 0.
  EXPECT_EQ(d.last_login_datetime, 0);
  // No server flags: etc_1 is sent as null.
  EXPECT_FALSE(d.etc_1.has_value());
  p.SetBuyBoosterPack("Hammer");
  // Once a flag is set, etc_1 carries a JSON object whose key is the pack's name behind the prefix
  // BuyBoosterV2.
  EXPECT_EQ(FacebookUserData::FromProfile(p).etc_1, R"({"BuyBoosterV2Hammer":1})");
}

TEST(FacebookUserData, ALoadWithoutALevelChangesNothingAndOneWithALevelAppliesAndStores) {
  plumvale::test::HeadlessApp app;
  PlayerDataManager& p = PlayerDataManager::Instance();
  p.CurrentLevelNo = 12;
  p.SetCoin(50);
  FacebookUserData none;
  // Only the coins are set. Without a level the whole record is passed over, so the 9999 must not
  // reach the profile.
  none.coin = 9999;
  none.LoadData(p);
  EXPECT_EQ(p.CurrentLevelNo, 12);
  EXPECT_EQ(p.Coin(), 50);

  FacebookUserData d;
  d.gid = 88;
  d.coin = 700;
  d.pay_total = 499;
  d.pay_count = 2;
  d.booster_3 = 9;
  d.booster_9 = 40;
  d.last_daily_bonus = 0;
  d.etc_1 = R"({"BuyBoosterV2CandyPack":1})";
  d.LoadData(p);
  EXPECT_EQ(p.CurrentLevelNo, 88);
  EXPECT_EQ(p.Coin(), 700);
  EXPECT_FLOAT_EQ(p.PayTotalDollar, 4.99f);
  EXPECT_EQ(p.BoosterCount[2], 9);
  EXPECT_EQ(p.dicSyncToServerEtc.at("BuyBoosterV2CandyPack"), 1);
  // A last bonus of 0 makes the bonus due: one day before now.
  const auto dayAgo = platform::WallTicks(platform::LocalNow(PlayerDataManager::AppClock())) -
                      24LL * 3600 * platform::TICKS_PER_SECOND;
  // The load and this check read the clock at different moments, so the times may differ by up to
  // five seconds.
  EXPECT_NEAR(static_cast<double>(platform::WallTicks(p.lastRecvDailyBonusDateTime)),
              static_cast<double>(dayAgo), 5.0 * platform::TICKS_PER_SECOND);
  // Stored, not only applied.
  EXPECT_EQ(PlayerDataManager::Prefs().GetInt("CCC"), 700);
  EXPECT_EQ(PlayerDataManager::Prefs().GetInt("LocalGid"), 88);
  EXPECT_EQ(PlayerDataManager::Prefs().GetInt("Booster_2"), 9);
  EXPECT_EQ(PlayerDataManager::Prefs().GetInt("BuyBoosterV2CandyPack"), 1);

  // Flags that do not read leave the old ones.
  d.etc_1 = "not json";
  d.LoadData(p);
  EXPECT_EQ(p.dicSyncToServerEtc.size(), 1u);
}

}  // namespace
