#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/clock/clock.h"
#include "platform/clock/date_time.h"
#include "platform/runtime/vec.h"

namespace quillon {

// Text formats and time conversions shared by the tools and the store pages.
class ConvertFormat {
 public:
  ConvertFormat() = delete;

  // 1970-01-01 00:00:00 UTC.
  static platform::DateTime Epoch() { return platform::DateTime{1970, 1, 1, 0, 0, 0, 0, 0}; }

  static std::string ConvertNumberToCurrency(int number);
  // "MM:SS" and "HH:MM:SS", each part at least two digits.
  static std::string ConvertTimToMS(int sec);
  static std::string ConvertTimeToHMS(int sec);
  // Whole seconds from the epoch to the value's clock reading taken as a UTC reading.
  static std::int64_t ConvertToTimestamp(const platform::DateTime& value);
  // The epoch plus that many seconds, as local time of the clock. NaN or out-of-range values give
  // the epoch.
  static platform::DateTime UnixTimeStampToDateTime(
      double unixTimeStamp, const platform::Clock& clock = platform::SystemClock::Instance());
  // The end time minus the current UTC time when both texts read as date-times; zero otherwise.
  static std::chrono::seconds GetRemainTime(
      std::string_view eventStartTime, std::string_view eventEndTime,
      const platform::Clock& clock = platform::SystemClock::Instance());
  static platform::Color ConvertColor(int r, int g, int b) { return ConvertColor(r, g, b, 255); }
  static platform::Color ConvertColor(int r, int g, int b, int a) {
    return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
  }
};

}  // namespace quillon
