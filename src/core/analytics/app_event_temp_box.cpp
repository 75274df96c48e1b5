/*
 * Resets the per-play part of the analytics record, totals the level's goal counts, and builds
 * play ids from the local clock. InitGamePlay zeroes totalCollectCount, so SetTotalCollectCount
 * has to run after it for the sum to last. LocalTicksNow yields a tick count of the kind
 * MakeSessionId joins with a random number.
 */
#include "core/analytics/app_event_temp_box.h"

#include <ctime>
#include <numeric>

namespace plumvale {

void AppEventTempBox::InitGamePlay() {
  listUsedBoosterOrder.clear();
  totalCollectCount = 0;
  gameContinueCount = 0;
  GameUnMatchedMoveBlockCount = 0;
  UsedMoveCount = 0;
}

void AppEventTempBox::SetTotalCollectCount(const std::vector<int>& countOfEachTargetCount) {
  SetTotalCollectCount(countOfEachTargetCount.data(),
                       static_cast<int>(countOfEachTargetCount.size()));
}

void AppEventTempBox::SetTotalCollectCount(const int* counts, int length) {
  int64_t sum = 0;
  // A null pointer, or a length of zero or less, leaves the sum at 0.
  for (int i = 0; counts != nullptr && i < length; ++i) sum += counts[i];
  totalCollectCount = static_cast<int32_t>(sum);
}

std::string AppEventTempBox::MakeSessionId(int64_t localTicks, int32_t randomValue) {
  return std::to_string(localTicks) + std::to_string(randomValue);
}

int64_t AppEventTempBox::LocalTicksNow() {
  using namespace std::chrono;
  // Ticks between 0001-01-01 and 1970-01-01.
  constexpr int64_t EPOCH_TICKS = 621355968000000000LL;
  auto now = system_clock::now();
  std::time_t t = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  // tm_gmtoff is local time minus UTC in seconds, daylight saving included; at UTC+1 it adds
  // 36000000000 ticks.
  const int64_t offsetSeconds = local.tm_gmtoff;
  const int64_t ticksSinceEpoch = duration_cast<nanoseconds>(now.time_since_epoch()).count() / 100;
  return EPOCH_TICKS + ticksSinceEpoch + offsetSeconds * 10000000LL;
}

}  // namespace plumvale
