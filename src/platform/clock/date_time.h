#pragma once
// Calendar date-times, tick counts and the one text format the app stores.
//
// Stored date-times are ISO 8601 with the UTC offset ("2026-03-04T17:05:09+01:00"), whatever the
// user's locale: locale-dependent date text reads back wrong when day and month swap. Reading also
// takes the older general forms ("3/4/2026 5:05:09 PM", "04/03/2026 17:05:09", "2026-03-04
// 17:05:09") so values stored before the switch keep working.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/clock/clock.h"

namespace platform {

// A wall-clock reading: calendar fields plus the offset from UTC they were read at.
struct DateTime {
  int year = 1;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int ticksOfSecond = 0;  // 100-ns units, 0 to 9'999'999
  int utcOffsetSeconds = 0;

  bool operator==(const DateTime&) const = default;
};

// 100-ns units from 0001-01-01 00:00 to the Unix epoch.
inline constexpr std::int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;
inline constexpr std::int64_t TICKS_PER_SECOND = 10'000'000;

std::int64_t UnixSeconds(SysTime t);
SysTime FromUnixSeconds(std::int64_t seconds);
// 100-ns ticks since 0001-01-01 (UTC based). SysTime spans about 1678 to 2262: FromTicks clamps
// ticks outside that to SysTime::min() / max(). Use DateTimeFromWallTicks for the full range
// (tick 0, "the earliest date", included).
std::int64_t Ticks(SysTime t);
SysTime FromTicks(std::int64_t ticks);

// The calendar fields of an instant at a given offset, and back.
DateTime ToDateTime(SysTime t, int utcOffsetSeconds);
SysTime ToSysTime(const DateTime& dt);
// Ticks of the wall-clock reading itself (what a "local" date value counts), and back.
std::int64_t WallTicks(const DateTime& dt);
DateTime DateTimeFromWallTicks(std::int64_t ticks, int utcOffsetSeconds = 0);

DateTime LocalNow(const Clock& clock);
DateTime UtcNow(const Clock& clock);

// ISO 8601: "YYYY-MM-DDTHH:MM:SS" plus ".fffffff" when there is a fraction, plus "Z" or "+HH:MM".
std::string FormatIso8601(const DateTime& dt);
// The stored form of a local time now.
std::string FormatLocalNow(const Clock& clock);

// Reads ISO 8601 (with or without fraction and offset) and the older general forms. Text without
// an offset is taken as local time at the clock's offset for that moment. nullopt when it does not
// read as a valid date-time.
std::optional<DateTime> ParseDateTime(std::string_view text, const Clock& clock);

// Days since 1970-01-01 of a calendar date (proleptic Gregorian), and back.
std::int64_t DaysFromCivil(int year, int month, int day);
void CivilFromDays(std::int64_t days, int& year, int& month, int& day);

}  // namespace platform
