/*
 * Converts between the player profile and the server's flat progress record. FromProfile fills a
 * record for saving; LoadData writes a received one over the profile and then stores the result in
 * the preferences. Units change on the way: dollars become cents, dates become 32-bit seconds, and
 * the flag map becomes JSON text.
 */
#include "core/net/facebook_user_data.h"

#include <chrono>
#include <cmath>
#include <map>

#include "core/debug/debug.h"
#include "core/profile/player_data_manager.h"
#include "core/util/util_manager.h"
#include "platform/clock/clock.h"
#include "platform/clock/date_time.h"
#include "platform/prefs/preferences.h"

namespace plumvale {
namespace {

// The server's seconds are local wall-clock readings: give them the local offset again.
platform::DateTime LocalReading(std::int32_t unixSeconds) {
  platform::DateTime dt = UtilManager::UnixTimeStampToDateTime(unixSeconds);
  // The offset is looked up for the reading's own date, not for now, so a summer reading loaded in
  // winter keeps the summer offset.
  dt.utcOffsetSeconds = PlayerDataManager::AppClock().UtcOffsetSeconds(platform::ToSysTime(dt));
  return dt;
}

platform::DateTime DayBeforeNow() {
  const platform::Clock& clock = PlayerDataManager::AppClock();
  // The offset below is taken at this earlier moment too, which matters when the clocks changed
  // within the last 24 hours.
  const auto at = clock.Now() - std::chrono::hours(24);
  return platform::ToDateTime(at, clock.UtcOffsetSeconds(at));
}

// Limits a value to the record's 32-bit range instead of letting it wrap: 3000000000 becomes
// 2147483647.
std::int32_t Clamp32(std::int64_t v) {
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return static_cast<std::int32_t>(v);
}

}  // namespace

FacebookUserData FacebookUserData::FromProfile(const PlayerDataManager& p) {
  FacebookUserData d;
  d.gid = p.CurrentLevelNo;
  d.coin = p.Coin();
  d.all_clear_level = p.AllLevelCleared ? 1 : 0;
  d.first_play = 0;
  d.pay_count = p.PayCount;
  // Rounded: 4.99 is 4.98999... as a float, and truncating it would lose a cent per round trip.
  d.pay_total = Clamp32(std::llround(static_cast<double>(p.PayTotalDollar) * 100.0));
  d.pay_double_shop = p.EnabledDoubleShopCoin ? 1 : 0;
  d.step_package_index = p.StepPackageIndex;
  d.count_fail_streak = p.lastLevelStreakFailCount;
  // Pairs the separately named fields with array positions: booster_1 takes BoosterCount[0],
  // booster_8 takes BoosterCount[7]. LoadData must keep the same order.
  std::int32_t* boosters[] = {&d.booster_1, &d.booster_2, &d.booster_3, &d.booster_4,
                              &d.booster_5, &d.booster_6, &d.booster_7, &d.booster_8};
  for (int i = 0; i < 8; ++i) *boosters[i] = p.BoosterCount[i];
  d.last_daily_bonus = Clamp32(UtilManager::ConvertToTimestamp(p.lastRecvDailyBonusDateTime));
  // With no flags etc_1 stays null, and LoadData then leaves the profile's flags as they are.
  if (!p.dicSyncToServerEtc.empty()) {
    platform::json::Json etc = platform::json::Json::object();
    for (const auto& [key, value] : p.dicSyncToServerEtc) etc[key] = value;
    d.etc_1 = etc.dump();
  }
  return d;
}

void FacebookUserData::LoadData() const { LoadData(PlayerDataManager::Instance()); }

void FacebookUserData::LoadData(PlayerDataManager& p) const {
  if (gid <= 0) return;
  p.CurrentLevelNo = gid;
  p.AllLevelCleared = all_clear_level == 1;
  p.IsFirstPlayer = first_play == 1;
  p.PayCount = pay_count;
  // Cents back to dollars: 499 becomes 4.99, which FromProfile rounds to 499 again.
  p.PayTotalDollar = static_cast<float>(pay_total) / 100.0f;
  p.EnabledDoubleShopCoin = pay_double_shop == 1;
  p.StepPackageIndex = step_package_index;
  p.lastLevelStreakFailCount = count_fail_streak;
  const std::int32_t boosters[] = {booster_1, booster_2, booster_3, booster_4,
                                   booster_5, booster_6, booster_7, booster_8};
  // A negative count from the server is taken as 0.
  for (int i = 0; i < 8; ++i) p.BoosterCount[i] = boosters[i] < 0 ? 0 : boosters[i];
  p.lastLoginDateTime = LocalReading(last_login_datetime);
  // Zero means no bonus date is recorded; converting it would give a date in 1970, so the time 24
  // hours ago is used.
  p.lastRecvDailyBonusDateTime =
      last_daily_bonus == 0 ? DayBeforeNow() : LocalReading(last_daily_bonus);
  if (etc_1 && !etc_1->empty()) {
    // Parsed into a separate map first, so a bad text cannot leave the profile's flags half
    // replaced. A good one replaces the whole map.
    auto etc = platform::json::Parse<std::map<std::string, std::int32_t>>(*etc_1);
    if (etc) {
      p.dicSyncToServerEtc = *etc;
    } else {
      Debug::LogWarning("server progress: etc_1 is not an object of integers; the flags stay");
    }
  }

  // What was loaded is stored, so the next start begins from it and not from the old file.
  platform::Preferences& prefs = PlayerDataManager::Prefs();
  prefs.SetInt("lastLevelStreakFailCount", p.lastLevelStreakFailCount);
  prefs.SetInt(PlayerDataManager::StepPackageIndexKey, p.StepPackageIndex);
  prefs.SetString("LastDailyBonus", platform::FormatIso8601(p.lastRecvDailyBonusDateTime));
  // Each flag is stored under its own name, not as one JSON text.
  for (const auto& [key, value] : p.dicSyncToServerEtc) prefs.SetInt(key, value);
  p.SetCoin(coin);
  p.SaveBoosterData();
  p.SavePayInfo();
  p.SaveCurrentLevel();
  // Flushed last, after the values above have been set.
  prefs.Flush();
}

}  // namespace plumvale
