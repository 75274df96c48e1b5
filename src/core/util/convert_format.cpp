/*
 * Formats currency and durations as text and converts between clock readings, Unix seconds and
 * remaining time. The functions keep no state; those that need the present moment or the local
 * offset take it from the clock passed in.
 */
#include "core/util/convert_format.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "core/util/util_manager.h"

namespace quillon {

namespace {

std::string D2(int v) {
  char buf[16];
  // The sign is written apart from the padding, so -5 gives "-05" where a plain "%02d" would give
  // "-5".
  std::snprintf(buf, sizeof buf, v < 0 ? "-%02d" : "%02d", v < 0 ? -v : v);
  return buf;
}

}  // namespace

std::string ConvertFormat::ConvertNumberToCurrency(int number) {
  return plumvale::UtilManager::GetCurrencyNumberString(static_cast<std::int32_t>(number));
}

// Minutes do not roll over into hours: 75 gives "01:15" and 3700 gives "61:40".
std::string ConvertFormat::ConvertTimToMS(int sec) { return D2(sec / 60) + ":" + D2(sec % 60); }

std::string ConvertFormat::ConvertTimeToHMS(int sec) {
  return D2(sec / 3600) + ":" + D2((sec % 3600) / 60) + ":" + D2(sec % 60);
}

std::int64_t ConvertFormat::ConvertToTimestamp(const platform::DateTime& value) {
  return (platform::WallTicks(value) - platform::UNIX_EPOCH_TICKS) / platform::TICKS_PER_SECOND;
}

platform::DateTime ConvertFormat::UnixTimeStampToDateTime(double unixTimeStamp,
                                                          const platform::Clock& clock) {
  // SysTime spans about 1678 to 2262.
  constexpr double LIMIT = 9.0e9;
  // As nanoseconds, 9.0e9 s is 9.0e18, below the 64-bit limit of about 9.22e18, so the cast below
  // does not overflow.
  if (!std::isfinite(unixTimeStamp) || std::fabs(unixTimeStamp) > LIMIT) unixTimeStamp = 0;
  const auto t = platform::SysTime{} + std::chrono::duration_cast<platform::SysTime::duration>(
                                           std::chrono::duration<double>(unixTimeStamp));
  return platform::ToDateTime(t, clock.UtcOffsetSeconds(t));
}

std::chrono::seconds ConvertFormat::GetRemainTime(std::string_view eventStartTime,
                                                  std::string_view eventEndTime,
                                                  const platform::Clock& clock) {
  auto start = platform::ParseDateTime(eventStartTime, clock);
  auto end = platform::ParseDateTime(eventEndTime, clock);
  // The start only has to parse; it does not enter the result, which turns negative once the end
  // has passed.
  if (!start || !end) return std::chrono::seconds(0);
  return std::chrono::duration_cast<std::chrono::seconds>(platform::ToSysTime(*end) - clock.Now());
}

}  // namespace quillon
