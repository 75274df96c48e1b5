/*
 * Checks the conversions between system times, ticks, calendar fields and text, then the clocks
 * themselves. A DateTime holds local fields together with their offset from UTC, so it can be
 * turned back into the one moment it stands for. Parsing takes a clock because a text without an
 * offset gets that clock's offset. The fake clock fixes both time and zone, which keeps the
 * expected values independent of the machine.
 */
#include <gtest/gtest.h>

#include "platform/clock/clock.h"
#include "platform/clock/date_time.h"

using namespace platform;

TEST(DateTime, TicksAndUnixSeconds) {
  // Ticks count from the start of year 1, ten million to the second, so the Unix epoch is a large
  // constant and not zero.
  EXPECT_EQ(Ticks(FromUnixSeconds(0)), UNIX_EPOCH_TICKS);
  EXPECT_EQ(UnixSeconds(FromTicks(UNIX_EPOCH_TICKS)), 0);
  // 2026-03-04T17:05:09Z
  SysTime t = FromUnixSeconds(1772643909);
  EXPECT_EQ(Ticks(t), 639082407090000000);
  EXPECT_EQ(FromTicks(Ticks(t)), t);
  EXPECT_EQ(FromTicks(0), SysTime::min());  // clamped: a system time cannot reach year 1
  EXPECT_EQ((DateTimeFromWallTicks(0)), (DateTime{1, 1, 1, 0, 0, 0, 0, 0}));  // the earliest date
  EXPECT_EQ(WallTicks(DateTime{1, 1, 1, 0, 0, 0, 0, 0}), 0);
  EXPECT_EQ(WallTicks(DateTimeFromWallTicks(3155378975999999999)),
            3155378975999999999);  // 9999-12-31
  // One hour east of UTC: 17:05:09 becomes 18:05:09, and the 3600 stays in the value so that
  // ToSysTime can take it off again.
  DateTime dt = ToDateTime(t, 3600);
  EXPECT_EQ((DateTime{2026, 3, 4, 18, 5, 9, 0, 3600}), dt);
  EXPECT_EQ(ToSysTime(dt), t);
  // WallTicks counts the local fields as they read, so it runs ahead of the UTC ticks by the
  // offset.
  EXPECT_EQ(WallTicks(dt), Ticks(t) + 3600 * TICKS_PER_SECOND);
  EXPECT_EQ(DaysFromCivil(1970, 1, 1), 0);
  // 30 years of 365 days are 10950, 7 leap days bring 10957 for 1 January 2000, and January and a
  // leap February add 60.
  EXPECT_EQ(DaysFromCivil(2000, 3, 1), 11017);
  int y, m, d;
  // Days before 1970 are negative and must round down to the previous year.
  CivilFromDays(-1, y, m, d);
  EXPECT_EQ((std::tuple{y, m, d}), (std::tuple{1969, 12, 31}));
}

TEST(DateTime, IsoTextRoundTrips) {
  FakeClock clock(FromUnixSeconds(1772643909), -5 * 3600);
  std::string text = FormatLocalNow(clock);
  EXPECT_EQ(text, "2026-03-04T12:05:09-05:00");
  auto back = ParseDateTime(text, clock);
  ASSERT_TRUE(back);
  EXPECT_EQ(ToSysTime(*back), clock.Now());
  EXPECT_EQ(FormatIso8601(ToDateTime(clock.Now(), 0)), "2026-03-04T17:05:09Z");
  // The last digit of the fraction is a single tick, so the round trip must not lose precision.
  DateTime frac{2026, 1, 2, 3, 4, 5, 1234567, 0};
  EXPECT_EQ(FormatIso8601(frac), "2026-01-02T03:04:05.1234567Z");
  EXPECT_EQ(ParseDateTime(FormatIso8601(frac), clock), frac);
}

TEST(DateTime, ReadsOlderGeneralForms) {
  // Two hours, the 7200 in each row whose text has no offset of its own. An offset in the text
  // wins: +09:30 is 9 * 3600 + 30 * 60 = 34200.
  FakeClock clock(FromUnixSeconds(1772643909), 2 * 3600);
  struct Case {
    const char* text;
    DateTime expected;
  } cases[] = {
      {"3/4/2026 5:05:09 PM", {2026, 3, 4, 17, 5, 9, 0, 7200}},
      {"3/4/2026 12:00:00 AM", {2026, 3, 4, 0, 0, 0, 0, 7200}},
      {"12/31/2025 12:30:00 PM", {2025, 12, 31, 12, 30, 0, 0, 7200}},
      {"25/12/2025 08:00:00", {2025, 12, 25, 8, 0, 0, 0, 7200}},  // day first: 25 cannot be a month
      {"03/04/2026 17:05:09", {2026, 3, 4, 17, 5, 9, 0, 7200}},   // ambiguous: month first
      {"04.03.2026 17:05:09", {2026, 3, 4, 17, 5, 9, 0, 7200}},   // dotted: day first
      {"2026/03/04 17:05:09", {2026, 3, 4, 17, 5, 9, 0, 7200}},
      {"2026-03-04 17:05:09", {2026, 3, 4, 17, 5, 9, 0, 7200}},
      {"2026-03-04T17:05:09+09:30", {2026, 3, 4, 17, 5, 9, 0, 34200}},
      {"2026-03-04T17:05:09.5Z", {2026, 3, 4, 17, 5, 9, 5000000, 0}},
      {"2026-03-04", {2026, 3, 4, 0, 0, 0, 0, 7200}},
      {"  2026-03-04T17:05  ", {2026, 3, 4, 17, 5, 0, 0, 7200}},
  };
  for (const auto& c : cases) {
    auto got = ParseDateTime(c.text, clock);
    ASSERT_TRUE(got) << c.text;
    EXPECT_EQ(*got, c.expected) << c.text;
  }
  // The whole text must fit: days are checked against the month, an hour of 13 cannot go with PM,
  // years need four digits, and anything left over at the end is refused.
  for (const char* bad :
       {"", "yesterday", "2026-13-01", "2026-02-30T00:00:00", "2/30/2026 1:00:00 PM", "13/13/2026",
        "3/4/2026 13:00:00 PM", "2026-03-04T25:00:00", "2026-03-04Tx", "2026-03-04T17:05:09+25:00",
        "2026-03-04T17:05:09 junk", "1/2/26 1:00:00"}) {
    EXPECT_FALSE(ParseDateTime(bad, clock)) << bad;
  }
}

TEST(Clock, FakeClockMovesOnlyWhenTold) {
  FakeClock clock;
  SysTime start = clock.Now();
  EXPECT_EQ(clock.RealtimeSinceStartup(), 0.0);
  // One call moves the wall time and the time since startup together.
  clock.Advance(std::chrono::milliseconds(1500));
  EXPECT_EQ(clock.Now() - start, std::chrono::milliseconds(1500));
  EXPECT_DOUBLE_EQ(clock.RealtimeSinceStartup(), 1.5);
  EXPECT_EQ(LocalNow(clock).utcOffsetSeconds, 0);
  SystemClock& sys = SystemClock::Instance();
  double a = sys.RealtimeSinceStartup();
  // Two quick readings may be equal, so the test only asks that time does not run back.
  EXPECT_GE(sys.RealtimeSinceStartup(), a);
}
