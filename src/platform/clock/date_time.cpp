/*
 * Converts between instants (SysTime), 100-ns tick counts and calendar fields (DateTime), and
 * reads and writes date text. Ticks are the meeting point: ToDateTime and ToSysTime shift them by
 * the UTC offset, while WallTicks and DateTimeFromWallTicks split or join the fields through the
 * day-number functions. ParseDateTime tries ParseIso first and ParseGeneral after it. Both only
 * fill in fields, so a result must pass Valid before it is returned.
 */
#include "platform/clock/date_time.h"

#include <cctype>
#include <cstdio>
#include <limits>
#include <vector>

namespace platform {
namespace {

using std::int64_t;

// Rounds towards minus infinity, where plain division rounds towards zero: FloorDiv(-1, 400) is
// -1, not 0. Times before 1970 depend on this.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// month must be 1 to 12, as it indexes the table. Valid tests the month before it calls this.
int DaysInMonth(int year, int month) {
  static constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : DAYS[month - 1];
}

// The order of the tests matters: the month range comes before DaysInMonth. The offset must lie
// strictly within 18 hours either way.
bool Valid(const DateTime& d) {
  return d.year >= 1 && d.year <= 9999 && d.month >= 1 && d.month <= 12 && d.day >= 1 &&
         d.day <= DaysInMonth(d.year, d.month) && d.hour >= 0 && d.hour <= 23 && d.minute >= 0 &&
         d.minute <= 59 && d.second >= 0 && d.second <= 59 && d.ticksOfSecond >= 0 &&
         d.ticksOfSecond < TICKS_PER_SECOND && d.utcOffsetSeconds > -18 * 3600 &&
         d.utcOffsetSeconds < 18 * 3600;
}

// A small cursor over the text.
struct Reader {
  std::string_view s;
  size_t i = 0;
  bool Done() const { return i >= s.size(); }
  // The end of the text reads as '\0', so Eat for a real character fails there without a separate
  // check.
  char Peek() const { return Done() ? '\0' : s[i]; }
  bool Eat(char c) {
    if (Peek() != c) return false;
    ++i;
    return true;
  }
  void SkipSpaces() {
    while (!Done() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
  }
  // 1 to maxDigits decimal digits.
  bool Number(int& out, int minDigits, int maxDigits, int* digitsRead = nullptr) {
    // Stops at maxDigits and leaves further digits for the next step. On failure out is untouched,
    // but the cursor has already moved past the digits it read, so callers give up instead of
    // retrying.
    int n = 0;
    int value = 0;
    while (n < maxDigits && !Done() && std::isdigit(static_cast<unsigned char>(s[i]))) {
      value = value * 10 + (s[i] - '0');
      ++i;
      ++n;
    }
    if (digitsRead) *digitsRead = n;
    if (n < minDigits) return false;
    out = value;
    return true;
  }
};

// Fraction digits after the decimal point, to 100-ns ticks.
bool Fraction(Reader& r, int& ticks) {
  int digits = 0;
  int64_t value = 0;
  while (!r.Done() && std::isdigit(static_cast<unsigned char>(r.Peek()))) {
    // Digits after the seventh are consumed but dropped, so the fraction is cut, not rounded:
    // ".123456789" gives 1234567 ticks.
    if (digits < 7) {
      value = value * 10 + (r.Peek() - '0');
      ++digits;
    }
    ++r.i;
  }
  if (digits == 0) return false;
  // Scales short fractions up to ticks: ".5" becomes 5000000.
  for (int k = digits; k < 7; ++k) value *= 10;
  ticks = static_cast<int>(value);
  return true;
}

// "HH:MM[:SS[.fffffff]]"
bool TimeOfDay(Reader& r, DateTime& dt) {
  if (!r.Number(dt.hour, 1, 2) || !r.Eat(':') || !r.Number(dt.minute, 2, 2)) return false;
  // Seconds and fraction are optional and keep DateTime's zero defaults when absent.
  if (r.Eat(':')) {
    if (!r.Number(dt.second, 2, 2)) return false;
    if (r.Eat('.') || r.Eat(',')) {
      if (!Fraction(r, dt.ticksOfSecond)) return false;
    }
  }
  return true;
}

// "Z", "+HH:MM", "+HHMM", "+HH"; false when something else follows.
bool Offset(Reader& r, bool& hasOffset, int& offset) {
  if (r.Eat('Z') || r.Eat('z')) {
    hasOffset = true;
    offset = 0;
    return true;
  }
  char sign = r.Peek();
  // Without a sign nothing is consumed and hasOffset stays as it was. ParseIso's final Done check
  // rejects whatever text is left.
  if (sign != '+' && sign != '-') return true;
  ++r.i;
  int hours = 0;
  int minutes = 0;
  if (!r.Number(hours, 2, 2)) return false;
  r.Eat(':');
  if (!r.Done()) {
    if (!r.Number(minutes, 2, 2)) return false;
  }
  // Keeps the offset inside the 18-hour limit that Valid applies; the largest accepted is 17:59.
  if (hours > 17 || minutes > 59) return false;
  int seconds = hours * 3600 + minutes * 60;
  hasOffset = true;
  // "-05:30" gives 5 * 3600 + 30 * 60 = 19800, stored as -19800.
  offset = sign == '-' ? -seconds : seconds;
  return true;
}

std::optional<DateTime> ParseIso(std::string_view text, bool& hasOffset, int& offset) {
  Reader r{text};
  DateTime dt;
  int yearDigits = 0;
  if (!r.Number(dt.year, 4, 4, &yearDigits) || !r.Eat('-')) return std::nullopt;
  if (!r.Number(dt.month, 2, 2) || !r.Eat('-') || !r.Number(dt.day, 2, 2)) return std::nullopt;
  // A bare date is midnight without an offset, so ParseDateTime treats it as local time.
  if (r.Done()) return dt;
  if (!(r.Eat('T') || r.Eat('t') || r.Eat(' '))) return std::nullopt;
  if (!TimeOfDay(r, dt)) return std::nullopt;
  if (!Offset(r, hasOffset, offset)) return std::nullopt;
  if (!r.Done()) return std::nullopt;
  return dt;
}

// The general forms: "a/b/yyyy", "yyyy/mm/dd" or "dd.mm.yyyy", an optional time and AM/PM.
std::optional<DateTime> ParseGeneral(std::string_view text) {
  Reader r{text};
  int a = 0;
  int b = 0;
  int c = 0;
  int aDigits = 0;
  int cDigits = 0;
  if (!r.Number(a, 1, 4, &aDigits)) return std::nullopt;
  // The first separator must come again between the second and third numbers, so "3/4.2026" is
  // refused.
  char sep = r.Peek();
  if (sep != '/' && sep != '.' && sep != '-') return std::nullopt;
  ++r.i;
  if (!r.Number(b, 1, 2) || !r.Eat(sep) || !r.Number(c, 1, 4, &cDigits)) return std::nullopt;
  DateTime dt;
  bool hasTime = false;
  r.Eat('.');  // "04.03.2026." in some locales
  r.SkipSpaces();
  if (!r.Done()) {
    if (!TimeOfDay(r, dt)) return std::nullopt;
    hasTime = true;
    r.SkipSpaces();
  }
  bool pm = false;
  bool twelveHour = false;
  if (!r.Done()) {
    std::string rest(text.substr(r.i));
    for (auto& ch : rest) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    if (rest == "AM" || rest == "A.M.") {
      twelveHour = true;
    } else if (rest == "PM" || rest == "P.M.") {
      twelveHour = pm = true;
    } else {
      return std::nullopt;
    }
  }
  if (twelveHour) {
    if (!hasTime || dt.hour < 1 || dt.hour > 12) return std::nullopt;
    // The remainder turns 12 into 0 first: 12 AM is hour 0, 12 PM is 12 and 5 PM is 17.
    dt.hour = dt.hour % 12 + (pm ? 12 : 0);
  }
  // The digit count decides the order. Unless the first number has four digits, the last one must,
  // so two-digit years are refused.
  if (aDigits == 4) {  // year first
    dt.year = a;
    dt.month = b;
    dt.day = c;
  } else {
    if (cDigits != 4) return std::nullopt;
    dt.year = c;
    if (sep == '.' || sep == '-') {  // day first in the dotted forms
      dt.day = a;
      dt.month = b;
    } else if (twelveHour || a <= 12) {
      // The US general form, and the invariant form: month first. Ambiguous dates read this way.
      dt.month = a;
      dt.day = b;
    } else {
      // Reached only without AM/PM and with a first number above 12: "25/3/2026" is 25 March. With
      // PM the same text would make 25 the month, which Valid rejects.
      dt.day = a;
      dt.month = b;
    }
  }
  return dt;
}

}  // namespace

// Counts years from March, so that a leap day falls at the end of its year and month lengths
// follow one formula. 1970-01-01 becomes year 1969, era 4, year 369 of the era and day 306, which
// add up to 719468 and so give 0.
int64_t DaysFromCivil(int year, int month, int day) {
  // Howard Hinnant's days_from_civil.
  int64_t y = year - (month <= 2 ? 1 : 0);
  int64_t era = FloorDiv(y, 400);
  int64_t yoe = y - era * 400;
  // March is 0, January 10 and February 11.
  int64_t mp = (month + 9) % 12;
  // The first term is the number of days before the month: for April (mp 1) it is 155 / 5 = 31.
  int64_t doy = (153 * mp + 2) / 5 + day - 1;
  int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
  z += 719468;
  int64_t era = FloorDiv(z, 146097);
  int64_t doe = z - era * 146097;
  // Takes out the leap days before dividing by 365. The era's last day, 146096, gives 145999 / 365
  // = 399, so the result never reaches 400.
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t y = yoe + era * 400;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February belong to the March-based year that began the calendar year before.
  year = static_cast<int>(y + (month <= 2 ? 1 : 0));
}

// Floors, so half a second before the epoch is -1 and not 0.
int64_t UnixSeconds(SysTime t) {
  return std::chrono::floor<std::chrono::seconds>(t.time_since_epoch()).count();
}

// Does not clamp as FromTicks does, so the seconds must fit the range of SysTime.
SysTime FromUnixSeconds(int64_t seconds) { return SysTime{} + std::chrono::seconds(seconds); }

int64_t Ticks(SysTime t) {
  auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
  return UNIX_EPOCH_TICKS + FloorDiv(ns, 100);
}

SysTime FromTicks(int64_t ticks) {
  using Rep = SysTime::duration::rep;
  // Clock units per tick: a nanosecond clock gives 1000000000 / 10000000 = 100.
  constexpr int64_t PER_TICK =
      SysTime::duration::period::den / (TICKS_PER_SECOND * SysTime::duration::period::num);
  static_assert(PER_TICK >= 1, "system clock coarser than 100 ns");
  int64_t sinceEpoch = ticks - UNIX_EPOCH_TICKS;
  // Compares against the divided limits before multiplying, because the product itself could
  // overflow.
  if (sinceEpoch > std::numeric_limits<Rep>::max() / PER_TICK) return SysTime::max();
  if (sinceEpoch < std::numeric_limits<Rep>::min() / PER_TICK) return SysTime::min();
  return SysTime{} + SysTime::duration(static_cast<Rep>(sinceEpoch * PER_TICK));
}

// The ticks must already include the offset, which is only stored here. No SysTime is involved, so
// its narrower range does not apply.
DateTime DateTimeFromWallTicks(int64_t ticks, int utcOffsetSeconds) {
  int64_t wall = ticks - UNIX_EPOCH_TICKS;
  // Flooring keeps inDay non-negative before 1970: wall -1 gives day -1 and 863999999999 ticks,
  // the last tick of 1969-12-31.
  int64_t days = FloorDiv(wall, 86400 * TICKS_PER_SECOND);
  int64_t inDay = wall - days * 86400 * TICKS_PER_SECOND;
  DateTime dt;
  CivilFromDays(days, dt.year, dt.month, dt.day);
  int64_t secs = inDay / TICKS_PER_SECOND;
  dt.hour = static_cast<int>(secs / 3600);
  dt.minute = static_cast<int>(secs / 60 % 60);
  dt.second = static_cast<int>(secs % 60);
  dt.ticksOfSecond = static_cast<int>(inDay % TICKS_PER_SECOND);
  dt.utcOffsetSeconds = utcOffsetSeconds;
  return dt;
}

DateTime ToDateTime(SysTime t, int utcOffsetSeconds) {
  return DateTimeFromWallTicks(Ticks(t) + int64_t{utcOffsetSeconds} * TICKS_PER_SECOND,
                               utcOffsetSeconds);
}

// Ignores utcOffsetSeconds and does not check the fields.
int64_t WallTicks(const DateTime& dt) {
  int64_t days = DaysFromCivil(dt.year, dt.month, dt.day);
  int64_t secs = days * 86400 + dt.hour * 3600 + dt.minute * 60 + dt.second;
  return UNIX_EPOCH_TICKS + secs * TICKS_PER_SECOND + dt.ticksOfSecond;
}

// Subtracting the offset yields UTC: 17:05:09 at +3600 is 16:05:09.
SysTime ToSysTime(const DateTime& dt) {
  return FromTicks(WallTicks(dt) - int64_t{dt.utcOffsetSeconds} * TICKS_PER_SECOND);
}

DateTime LocalNow(const Clock& clock) {
  // Reads the clock once, so the offset belongs to the same instant as the fields.
  SysTime now = clock.Now();
  return ToDateTime(now, clock.UtcOffsetSeconds(now));
}

DateTime UtcNow(const Clock& clock) { return ToDateTime(clock.Now(), 0); }

std::string FormatIso8601(const DateTime& dt) {
  char buf[64];
  int n = std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", dt.year, dt.month, dt.day,
                        dt.hour, dt.minute, dt.second);
  std::string out(buf, static_cast<size_t>(n));
  if (dt.ticksOfSecond != 0) {
    // Zero-padded to seven digits, so Fraction reads back the same tick count.
    std::snprintf(buf, sizeof buf, ".%07d", dt.ticksOfSecond);
    out += buf;
  }
  if (dt.utcOffsetSeconds == 0) {
    out += 'Z';
  } else {
    // The magnitude is split without its sign, which is printed once: -19800 gives "-05:30". Odd
    // seconds of an offset are not written.
    int off = dt.utcOffsetSeconds < 0 ? -dt.utcOffsetSeconds : dt.utcOffsetSeconds;
    std::snprintf(buf, sizeof buf, "%c%02d:%02d", dt.utcOffsetSeconds < 0 ? '-' : '+', off / 3600,
                  off / 60 % 60);
    out += buf;
  }
  return out;
}

std::string FormatLocalNow(const Clock& clock) {
  DateTime now = LocalNow(clock);
  now.ticksOfSecond = 0;  // whole seconds are what the stored times need
  return FormatIso8601(now);
}

std::optional<DateTime> ParseDateTime(std::string_view text, const Clock& clock) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
    text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
    text.remove_suffix(1);
  if (text.empty()) return std::nullopt;
  bool hasOffset = false;
  int offset = 0;
  std::optional<DateTime> dt = ParseIso(text, hasOffset, offset);
  if (!dt) {
    // ParseIso may have set this before failing on trailing text.
    hasOffset = false;
    dt = ParseGeneral(text);
  }
  if (!dt) return std::nullopt;
  if (hasOffset) {
    dt->utcOffsetSeconds = offset;
  } else {
    // Local wall time: take the zone's offset at (about) that moment.
    dt->utcOffsetSeconds = 0;
    // The clock is asked only about a real date, so the fields are checked before the conversion.
    if (!Valid(*dt)) return std::nullopt;
    // First treats the wall time as UTC to get a rough offset, then asks again at the corrected
    // instant. If a zone goes from +1 to +2 hours at 01:00 UTC, wall time 01:30 first gets +2,
    // which points to 23:30 UTC, where the second query gives the right +1.
    SysTime approx = ToSysTime(*dt);
    dt->utcOffsetSeconds = clock.UtcOffsetSeconds(approx);
    dt->utcOffsetSeconds = clock.UtcOffsetSeconds(ToSysTime(*dt));
  }
  // The first check for text with its own offset, and a check of the clock's offset otherwise.
  if (!Valid(*dt)) return std::nullopt;
  return dt;
}

}  // namespace platform
