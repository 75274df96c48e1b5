#pragma once
// The player's progress as the game server keeps it ("canvas/load", "canvas/save"). The JSON
// keys are the field names.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/json/json_record.h"

namespace plumvale {

class PlayerDataManager;

struct FacebookUserData {
  std::int32_t gid = 0;
  std::int32_t coin = 0;
  std::int32_t all_clear_level = 0;
  std::int32_t first_play = 0;
  std::int32_t pay_count = 0;
  // Cents.
  std::int32_t pay_total = 0;
  std::int32_t pay_double_shop = 0;
  std::int32_t step_package_index = 0;
  std::int32_t count_fail_streak = 0;
  // By BoosterType, Hammer (booster_1) to PreSimpleBomb (booster_8); the last two carry no
  // count: sent as 0, ignored on load.
  std::int32_t booster_1 = 0;
  std::int32_t booster_2 = 0;
  std::int32_t booster_3 = 0;
  std::int32_t booster_4 = 0;
  std::int32_t booster_5 = 0;
  std::int32_t booster_6 = 0;
  std::int32_t booster_7 = 0;
  std::int32_t booster_8 = 0;
  std::int32_t booster_9 = 0;
  std::int32_t booster_10 = 0;
  // Unix seconds of local wall-clock readings.
  std::int32_t last_login_datetime = 0;
  std::int32_t last_daily_bonus = 0;
  // The profile's server flags as a JSON object text; null when there are none.
  std::optional<std::string> etc_1;

  // The save record of the profile as it is now.
  static FacebookUserData FromProfile(const PlayerDataManager& profile);
  // Applies a loaded record to the profile and stores what it applied. A record without a level
  // (gid 0 or less) changes nothing.
  void LoadData() const;
  void LoadData(PlayerDataManager& profile) const;
};
PLATFORM_JSON_RECORD(FacebookUserData, gid, coin, all_clear_level, first_play, pay_count, pay_total,
                     pay_double_shop, step_package_index, count_fail_streak, booster_1, booster_2,
                     booster_3, booster_4, booster_5, booster_6, booster_7, booster_8, booster_9,
                     booster_10, last_login_datetime, last_daily_bonus, etc_1)

}  // namespace plumvale
