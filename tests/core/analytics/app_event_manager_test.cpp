// The analytics facade's events as the service receives them.
#include "core/analytics/app_event_manager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/analytics/analytics_run.h"
#include "core/analytics/app_event_common_parameters.h"
#include "core/analytics/app_event_mgr.h"
#include "level/map_data.h"
#include "support/temp_dir.h"

namespace plumvale {
namespace {

using json = nlohmann::json;
using Kestrum::AppEvent::AppEventMgr;
using AdAccessedBy = AppEventManager::AdAccessedBy;
using CoinCategory = AppEventManager::CoinCategory;

// Runs the facade against a real server on a loopback port. A test calls the facade, then Sent()
// steps the app until the uploads are done and reads back what the server stored. MapData::main
// and m_TempBox are static, so the constructor sets both afresh for each test.
class AppEventManagerTest : public ::testing::Test {
 protected:
  // LocalServer starts listening in its constructor, so Host() already has the real port when run_
  // is built from it.
  AppEventManagerTest() : server_(dir_ / "server.sqlite"), run_(dir_ / "data", server_.Host()) {
    MapData::main = std::make_shared<MapData>();
    // The advert calls pass only a location; the 46 they are expected to report is this level.
    MapData::main->gid = 46;
    // Cleared before Initialize(), which reads the remembered first level fail back into the box.
    // The other way round would wipe what it read.
    AppEventManager::m_TempBox = AppEventTempBox{};
    AppEventManager::Instance().Initialize();
  }
  // The map is static and would otherwise outlive the fixture.
  ~AppEventManagerTest() override { MapData::main.reset(); }

  AppEventManager& Events() { return AppEventManager::Instance(); }

  // What reached the service after the session start, as (name, {key: value}).
  std::vector<std::pair<std::string, json>> Sent() {
    // Waits for an empty queue and for no upload in flight, so the server's store is complete when
    // it is read. EXPECT and not ASSERT, because a fatal assertion can't be used in a function
    // that returns a value.
    EXPECT_TRUE(run_.StepUntil([] {
      return AppEventMgr::Instance().Queue().empty() && !AppEventMgr::Instance().IsSending();
    }));
    std::vector<std::pair<std::string, json>> out;
    for (const auto& e : server_.Events()) {
      // Skipped so that tests can index their own events from 0.
      if (e.at("ev_name") == "session_start") continue;
      json params = e.at("params");
      if (params.is_array()) {
        // Starts as an object because a default json is null; an event with an empty parameter
        // list thus comes back as {}.
        json flat = json::object();
        // Each entry has a string and a numeric slot, and the numeric one is taken when the string
        // is null. With both null the value is null, as for an advert without a purpose. Params
        // that are not an array pass through unchanged.
        for (const auto& p : params)
          flat[p.at("key").get<std::string>()] =
              p.at("string_value").is_null() ? p.at("numeric_value") : p.at("string_value");
        params = flat;
      }
      out.emplace_back(e.at("ev_name"), params);
    }
    return out;
  }

  // The order matters: the server needs the folder, and the run needs the server's address.
  // Destruction goes the other way, so the app stops before the server and the folder goes last.
  plumvale::test::TempDir dir_;
  plumvale::test::LocalServer server_;
  plumvale::test::AnalyticsRun run_;
};

// Progress is the collected share of the total: 15 to collect with 3 + 0 left gives 12 / 15 = 0.8.
// It isn't clamped, so 6 left of 4 gives -0.5. A total of 0 reports 100.0 here, but 0.0 for
// out_of_moves. The quit flag changes only the event's name.
TEST_F(AppEventManagerTest, LevelEndsReportProgressByTheirRule) {
  struct Case {
    int total;
    std::vector<int> left;
    bool quit;
    const char* name;
    double progress;
  };
  const Case cases[] = {
      {15, {3, 0}, false, "level_fail", 0.8},
      {15, {3, 0}, true, "level_quit", 0.8},
      {0, {}, false, "level_fail", 100.0},
      {4, {6}, false, "level_fail", -0.5},
  };
  for (const Case& c : cases) {
    // The total travels through the shared box and not as an argument. Each case expects its own
    // progress though uploads are awaited only after the loop, so the value must be fixed during
    // the call.
    AppEventManager::m_TempBox.totalCollectCount = c.total;
    Events().SendAppEventLevelFail(46, 1, 500, 0, c.left, "s1", c.quit);
  }
  AppEventManager::m_TempBox.totalCollectCount = 0;
  Events().SendAppEventOutOfMoves(46, "s1", {});
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 5u);
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(sent[i].first, cases[i].name);
    EXPECT_EQ(sent[i].second,
              (json{{"level", 46.0}, {"progress", cases[i].progress}, {"session_id", "s1"}}));
  }
  EXPECT_EQ(sent[4].first, "out_of_moves");
  EXPECT_EQ(sent[4].second.at("progress"), 0.0);
}

TEST_F(AppEventManagerTest, AdvertsNameTheirLocationAndLevel) {
  struct Case {
    AdAccessedBy location;
    // A json and not a string, so that a case can expect null.
    json purpose;
    double shownLevel;
    // Differs from shownLevel only for InGameLastMove, whose skip reports level 0 while its
    // impression and finish report 46.
    double skippedLevel;
  };
  const Case cases[] = {
      {AdAccessedBy::InGameLastMove, "ingame_last_move", 46, 0},
      {AdAccessedBy::Level_Result_Popup, "level_result", 46, 46},
      {AdAccessedBy::Game_Continue, "ingame_out_of_moves", 46, 46},
      {AdAccessedBy::Game_Start_HV_Booster, "level_startup", 46, 46},
      {AdAccessedBy::PreMoveBooster, "ingame_premove", 46, 46},
      {AdAccessedBy::DailySpin, "daily_spin", 0, 0},
      {AdAccessedBy::DailyFreeCoin, "daily_free_coin", 0, 0},
      {AdAccessedBy::Coin_Store_Popup, "coin_store", 0, 0},
      {AdAccessedBy::Coin_ADReward_Popup, nullptr, 0, 0},
  };
  for (const Case& c : cases) {
    Events().SendEventRewardAdImpression(c.location);
    Events().SendAppEventAdCompleteSimple(c.location);
    Events().SendAppEventRewardAdSkipped(c.location);
  }
  const auto sent = Sent();
  // Each case sends three events in a fixed order, so case i owns entries 3i to 3i + 2; case 2 has
  // 6, 7 and 8.
  ASSERT_EQ(sent.size(), 3 * std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    const Case& c = cases[i];
    EXPECT_EQ(sent[3 * i], std::make_pair(std::string("reward_ads_impression"),
                                          json{{"purpose", c.purpose}, {"level", c.shownLevel}}));
    EXPECT_EQ(sent[3 * i + 1],
              std::make_pair(std::string("reward_ads_finished"),
                             json{{"purpose", c.purpose}, {"level", c.shownLevel}}));
    EXPECT_EQ(sent[3 * i + 2],
              std::make_pair(std::string("reward_ads_skipped"),
                             json{{"purpose", c.purpose}, {"level", c.skippedLevel}}));
  }
}

TEST_F(AppEventManagerTest, CoinSpendingAndBoosterUseSendOnlyTheirKinds) {
  struct Spend {
    CoinCategory category;
    BoosterType booster;
  };
  // Six spends, four events: RandomBox and Life send nothing.
  for (Spend s : {Spend{CoinCategory::InGameItem, BoosterType::Hammer},
                  Spend{CoinCategory::Move, BoosterType::NONE},
                  Spend{CoinCategory::DailySpin, BoosterType::NONE},
                  Spend{CoinCategory::PreBooster, BoosterType::PrePlusMove},
                  Spend{CoinCategory::RandomBox, BoosterType::NONE},
                  Spend{CoinCategory::Life, BoosterType::NONE}})
    Events().SendAppEventCoinConsumed(30, 46, 100, 70, s.category, "", 0, s.booster);
  AppEventManager::m_TempBox.totalCollectCount = 10;
  // 5 left of the 10 set above gives the expected progress of 0.5. The Move10 call after it sends
  // nothing.
  Events().SendAppEventInGameItemUsed(46, 0, 1, BoosterType::Shuffle, 20, 7, {5}, "s2");
  Events().SendAppEventInGameItemUsed(46, 0, 1, BoosterType::Move10, 20, 7, {5}, "s2");
  Events().SendAppEventShowIntetstitialAD(AdAccessedBy::Etc);
  Events().SendAppEventRandomBoxResult(3, 46, false, 0, ServerItemIndex{}, 0, 2);
  Events().SendAppEventDailySpinBonusCollected(false, 0, 0, 0, true);
  Events().SendAppEventCrossPromo(true, "lobby", "sister_game");
  Events().SendAppEventPurchased(46, 0, 0, 0, 4.99f, 4.99, "USD", "no_ads");

  const auto sent = Sent();
  using P = std::pair<std::string, json>;
  // Compared as a whole list, so an extra event or a changed order fails too. The purchase price
  // is expected as text, unlike the numeric prices of coin spending.
  const std::vector<P> expected = {
      {"hard_currency_spent",
       {{"purpose", "ingame_booster"}, {"item_id", "magic_wand"}, {"price", 30.0}}},
      {"hard_currency_spent",
       {{"purpose", "ingame_out_of_moves"}, {"item_id", "continue"}, {"price", 30.0}}},
      {"hard_currency_spent",
       {{"purpose", "daily_spin"}, {"item_id", "daily_spin"}, {"price", 30.0}}},
      {"hard_currency_spent",
       {{"purpose", "startup_booster"}, {"item_id", "bonus_move"}, {"price", 30.0}}},
      {"ingame_booster_used",
       {{"level", 46.0},
        {"progress", 0.5},
        {"session_id", "s2"},
        {"left_moves", 7.0},
        {"item_id", "shuffle"}}},
      {"interstitial_ads_impression", json::object()},
      {"giftbox_opened", {{"level", 46.0}, {"order", 2.0}, {"opened_boxes", 2.0}}},
      {"daily_spin", {{"is_paid_spin", 1.0}}},
      {"cross_promo_landed", {{"from", "lobby"}, {"destination", "sister_game"}}},
      {"purchase", {{"price", "4.99"}, {"currency", "USD"}, {"sku", "no_ads"}}},
  };
  EXPECT_EQ(sent, expected);
  // An empty parameter list still goes as an array.
  bool found = false;
  // Looks at the stored events directly, since Sent() turns an empty array into an empty object
  // and would hide the difference.
  for (const auto& e : server_.Events())
    if (e.at("ev_name") == "interstitial_ads_impression") found = e.at("params") == json::array();
  EXPECT_TRUE(found);
}

TEST_F(AppEventManagerTest, TheFirstLevelFailIsRememberedAcrossRuns) {
  EXPECT_FALSE(AppEventManager::m_TempBox.IsFirstLevelFail);
  Events().SendAppEventFirstTimeLevelFailed(46);
  EXPECT_TRUE(AppEventManager::m_TempBox.IsFirstLevelFail);
  // Wiping the box leaves Initialize() as the only source of the flag checked below.
  AppEventManager::m_TempBox = AppEventTempBox{};
  AppEventManager::Instance().Initialize();  // the next run's start reads it back
  EXPECT_TRUE(AppEventManager::m_TempBox.IsFirstLevelFail);
}

TEST(AppEventCommonParameters, DifferentDayAndBoosterNames) {
  using Kestrum::AppEvent::AppEventCommonParameters;
  // Five seconds past midnight, so that 23:59:59 the evening before is only six seconds older yet
  // counts as another day.
  const platform::DateTime now{2026, 3, 10, 0, 0, 5};
  struct Case {
    platform::DateTime old;
    bool different;
  };
  // Only an earlier calendar day counts as different: a date ahead of now gives false. The same
  // month and day a year earlier gives true, so the year is compared as well.
  for (Case c : {Case{{2026, 3, 9, 23, 59, 59}, true}, Case{{2026, 3, 10, 0, 0, 1}, false},
                 Case{{2026, 3, 11, 8, 0, 0}, false}, Case{{2025, 3, 10, 0, 0, 0}, true},
                 Case{now, false}}) {
    EXPECT_EQ(AppEventCommonParameters::IsDifferentDay(c.old, now), c.different)
        << c.old.year << "-" << c.old.month << "-" << c.old.day;
  }
  EXPECT_EQ(AppEventCommonParameters::GetBoosterName(BoosterType::Shuffle), "Sweet Shuffle");
  EXPECT_EQ(AppEventCommonParameters::GetBoosterName(BoosterType::Move1), "Move+1");
  // A kind without a name here gives the text "NONE", not an empty string.
  EXPECT_EQ(AppEventCommonParameters::GetBoosterName(BoosterType::Move10), "NONE");
}

}  // namespace
}  // namespace plumvale
