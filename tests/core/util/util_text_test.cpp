/*
 * Pins the exact results of UtilManager's static helpers: number and time text, timestamps, size
 * lookups, and small string, JSON, version and curve functions. The tests call the helpers
 * directly and compare with literal values, sharing no state of their own. Reading builds the
 * DateTime values that the timestamp tests pass in and also compare against.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <string>

#include "core/util/util_manager.h"

namespace plumvale {
namespace {

using namespace std::chrono;

// Halves round away from zero, not to the even neighbour: 1234.5 gives 1,235 and -2.5 gives -3.
TEST(NumberText, GroupSeparatorsAndRounding) {
  EXPECT_EQ(UtilManager::GetCurrencyNumberString(1234567), "1,234,567");
  EXPECT_EQ(UtilManager::GetCurrencyNumberString(0), "0");
  EXPECT_EQ(UtilManager::GetCurrencyNumberString(999), "999");
  EXPECT_EQ(UtilManager::GetCurrencyNumberString(1000), "1,000");
  EXPECT_EQ(UtilManager::GetCurrencyNumberString(-1234), "-1,234");
  // The magnitude of this minimum, 2,147,483,648, does not fit in an int32, so negating it in 32
  // bits before grouping the digits would overflow.
  EXPECT_EQ(UtilManager::GetCurrencyNumberString(std::numeric_limits<std::int32_t>::min()),
            "-2,147,483,648");
  EXPECT_EQ(UtilManager::GetCurrencyNumberString(std::numeric_limits<std::uint32_t>::max()),
            "4,294,967,295");
  EXPECT_EQ(UtilManager::GetCurrencyNumberString(1234.5), "1,235");
  EXPECT_EQ(UtilManager::GetCurrencyNumberString(-2.5), "-3");
  // A negative value that rounds to zero must lose its sign as well: "0", not "-0".
  EXPECT_EQ(UtilManager::GetCurrencyNumberString(-0.4), "0");
  EXPECT_EQ(UtilManager::GetCurrencyNumberString(12.49), "12");
  // 1e20 lies beyond even an unsigned 64-bit integer (about 1.8e19), so a double cannot go through
  // an integer on its way to text.
  EXPECT_EQ(UtilManager::GetCurrencyNumberString(1e20), "100,000,000,000,000,000,000");
}

TEST(NumberText, SharedBufferDoesNotLeakBetweenCalls) {
  const std::string a = UtilManager::GetCurrencyNumberString(1234567);
  // The short result follows a long one on purpose: digits left over from "1,234,567" would show
  // up behind the "5".
  const std::string b = UtilManager::GetCurrencyNumberString(5);
  EXPECT_EQ(a, "1,234,567");
  EXPECT_EQ(b, "5");
}

TEST(TimeText, Formats) {
  // Rows sit on both sides of each change of layout: hours appear at 3600 and days at 86400. 93784
  // is 86400 + 2*3600 + 3*60 + 4, hence "1d:02:03:04". Negative time reads as zero.
  struct Case {
    int seconds;
    const char* text;
  } cases[] = {
      {0, "00:00"},           {59, "00:59"},
      {307, "05:07"},         {3599, "59:59"},
      {3600, "01:00:00"},     {86399, "23:59:59"},
      {86400, "1d:00:00:00"}, {90061, "1d:01:01:01"},
      {93784, "1d:02:03:04"}, {1000000, "11d:13:46:40"},
      {-5, "00:00"},
  };
  for (const Case& c : cases) EXPECT_EQ(UtilManager::GetTimeFormat(c.seconds), c.text) << c.seconds;
}

TEST(Timestamp, LocalReadingIsUsedWithoutZoneConversion) {
  // A local_seconds value carries no zone. Midnight of January 2 must give one day, 86400, on a
  // machine in any zone, the same as the sys_seconds value below.
  const local_seconds jan2{local_days{year{1970} / 1 / 2}};
  EXPECT_EQ(UtilManager::ConvertToTimestamp(jan2), 86400);
  const sys_seconds utcJan2{sys_days{year{1970} / 1 / 2}};
  EXPECT_EQ(UtilManager::ConvertToTimestamp(utcJan2), 86400);
  // Truncated, not rounded.
  EXPECT_EQ(UtilManager::ConvertToTimestamp(jan2 + milliseconds(999)), 86400);
}

TEST(Timestamp, SixtyFourBitsPast2038) {
  const local_seconds t{local_days{year{2040} / 6 / 1} + hours(12)};
  const std::int64_t seconds = UtilManager::ConvertToTimestamp(t);
  EXPECT_GT(seconds, std::int64_t{std::numeric_limits<std::int32_t>::max()});
  // 25,719 days after the epoch plus 12 hours: 2,222,121,600 + 43,200. The half second added below
  // is exact in a double.
  EXPECT_EQ(seconds, 2222164800);
  EXPECT_DOUBLE_EQ(UtilManager::ConvertToTimestampDouble(t + milliseconds(500)), 2222164800.5);
}

// Leaves ticksOfSecond at its default; tests that need a fraction set it on the returned value.
platform::DateTime Reading(int y, int mo, int d, int h, int mi, int s, int offset) {
  platform::DateTime dt;
  dt.year = y;
  dt.month = mo;
  dt.day = d;
  dt.hour = h;
  dt.minute = mi;
  dt.second = s;
  dt.utcOffsetSeconds = offset;
  return dt;
}

TEST(Timestamp, DateTimeReadingWhateverTheZone) {
  // The offset must not enter the result. If nine hours were subtracted, the second pass would
  // give 54000 instead of 86400.
  for (int offset : {0, 9 * 3600, -5 * 3600, 5 * 3600 + 1800}) {
    EXPECT_EQ(UtilManager::ConvertToTimestamp(Reading(1970, 1, 2, 0, 0, 0, offset)), 86400)
        << offset;
  }
  EXPECT_EQ(UtilManager::ConvertToTimestamp(Reading(2040, 6, 1, 12, 0, 0, 3600)), 2222164800);
  platform::DateTime withFraction = Reading(1970, 1, 1, 0, 0, 1, 0);
  // Half a second, at ten million ticks to the second: the whole-second conversion drops it and
  // the double keeps it as 1.5.
  withFraction.ticksOfSecond = 5'000'000;
  EXPECT_EQ(UtilManager::ConvertToTimestamp(withFraction), 1);
  EXPECT_DOUBLE_EQ(UtilManager::ConvertToTimestampDouble(withFraction), 1.5);
  // Before 1970: truncated toward zero.
  platform::DateTime before = Reading(1969, 12, 31, 23, 59, 59, 0);
  // The reading is now -1 + 0.5 = -0.5 seconds, where truncation gives 0 but rounding down would
  // give -1.
  before.ticksOfSecond = 5'000'000;
  EXPECT_EQ(UtilManager::ConvertToTimestamp(before), 0);
}

TEST(Timestamp, RoundTripKeepsTheWallClockReading) {
  const platform::DateTime local = Reading(2026, 12, 27, 23, 59, 58, 9 * 3600);
  const platform::DateTime back =
      UtilManager::UnixTimeStampToDateTime(double(UtilManager::ConvertToTimestamp(local)));
  // The clock reading survives the trip but the nine-hour offset does not: a timestamp has no room
  // for it, so the expected value has offset 0.
  EXPECT_EQ(back, Reading(2026, 12, 27, 23, 59, 58, 0));
  platform::DateTime half = Reading(1970, 1, 1, 0, 0, 1, 0);
  half.ticksOfSecond = 5'000'000;
  EXPECT_EQ(UtilManager::UnixTimeStampToDateTime(1.5), half);
}

// Converting NaN or 1e300 to an integer is undefined in C++, so such input has to be caught before
// any cast.
TEST(Timestamp, BadSecondsGiveTheEpoch) {
  const platform::DateTime epoch = Reading(1970, 1, 1, 0, 0, 0, 0);
  EXPECT_EQ(UtilManager::UnixTimeStampToDateTime(std::numeric_limits<double>::quiet_NaN()), epoch);
  EXPECT_EQ(UtilManager::UnixTimeStampToDateTime(1e300), epoch);
}

TEST(RescueSizes, NamesAndMeasures) {
  EXPECT_EQ(UtilManager::GetRescueGingerManSize(2, 4), RescueGingerManSize::Size2x4);
  // A pair without a size of its own maps to Null, and Null in turn measures 0 rather than
  // failing.
  EXPECT_EQ(UtilManager::GetRescueGingerManSize(3, 3), RescueGingerManSize::Null);
  EXPECT_EQ(UtilManager::GetRescueGingerManSizeWidth(RescueGingerManSize::Size3x6), 3);
  EXPECT_EQ(UtilManager::GetRescueGingerManSizeHeight(RescueGingerManSize::Size8x4), 4);
  EXPECT_EQ(UtilManager::GetRescueGingerManSizeWidth(RescueGingerManSize::Null), 0);
}

TEST(SmallHelpers, StringReplaceAt) {
  EXPECT_EQ(UtilManager::StringReplaceAt("abc", 1, 'x'), "axc");
  // Index 3 is one past the last character. An index outside the string, on either side, returns
  // the text unchanged.
  EXPECT_EQ(UtilManager::StringReplaceAt("abc", 3, 'x'), "abc");
  EXPECT_EQ(UtilManager::StringReplaceAt("abc", -1, 'x'), "abc");
  EXPECT_EQ(UtilManager::StringReplaceAt("", 0, 'x'), "");
}

TEST(SmallHelpers, JsonToDictKeepsOrderAndNulls) {
  const JsonDict d =
      UtilManager::JsonToDict(R"({"zip":0,"device":"gp","signed_key":null,"order":3})");
  ASSERT_EQ(d.size(), 4u);
  auto it = d.begin();
  // "zip" comes before "device" as in the text; a dictionary sorted by key would reverse them.
  EXPECT_EQ(it->first, "zip");
  ++it;
  EXPECT_EQ(it->first, "device");
  EXPECT_EQ(it->second, "gp");
  EXPECT_TRUE(d.at("signed_key").is_null());
  EXPECT_EQ(d.at("order"), 3);
  // Valid JSON that is not an object and text that does not parse both end as an empty dictionary,
  // so a caller cannot tell them apart.
  EXPECT_TRUE(UtilManager::JsonToDict("[1,2]").empty());
  EXPECT_TRUE(UtilManager::JsonToDict("{broken").empty());
}

// The required version comes first and the system's string second, with any words before its
// number ignored. Parts compare as numbers from the left: 14.1.9 fails 14.2 at the second part,
// and 10.3 does not satisfy 10.3.1.
TEST(SmallHelpers, VersionComparison) {
  EXPECT_TRUE(UtilManager::IsEqualOrHighlIOSVersion("14.0", "iOS 14.0"));
  EXPECT_TRUE(UtilManager::IsEqualOrHighlIOSVersion("14.2", "iPhone OS 15.0.1"));
  EXPECT_FALSE(UtilManager::IsEqualOrHighlIOSVersion("14.2", "14.1.9"));
  EXPECT_TRUE(UtilManager::IsEqualOrHighlIOSVersion("14.x", "14"));
  EXPECT_FALSE(UtilManager::IsEqualOrHighlIOSVersion("10.3.1", "10.3"));
}

// Offers just a sum and a scaling by a float on the right, which is all Bezier needs from a point
// type.
struct V2 {
  float x, y;
  V2 operator+(const V2& o) const { return {x + o.x, y + o.y}; }
  V2 operator*(float f) const { return {x * f, y * f}; }
};

TEST(SmallHelpers, BezierEndsAndClamp) {
  const V2 a{0, 0}, p{1, 2}, b{2, 0};
  EXPECT_FLOAT_EQ(UtilManager::Bezier(0.0f, a, p, b).x, 0.0f);
  EXPECT_FLOAT_EQ(UtilManager::Bezier(1.0f, a, p, b).x, 2.0f);
  // At the midpoint the control point weighs 2 * 0.5 * 0.5 = 0.5, so its y of 2 gives 1. The
  // parameter 3 below is clamped to 1 and lands on the end point.
  EXPECT_FLOAT_EQ(UtilManager::Bezier(0.5f, a, p, b).y, 1.0f);
  EXPECT_FLOAT_EQ(UtilManager::Bezier(3.0f, a, p, b).x, 2.0f);
}

}  // namespace
}  // namespace plumvale
