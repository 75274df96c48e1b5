/*
 * Checks time, number and colour conversion, the data file path, and the comparer that lets an
 * enum key a hash table. The time tests control their surroundings: one switches the process to
 * another time zone and puts the old one back, the other reads a fake clock with a fixed start.
 */
#include "core/util/convert_format.h"

#include <cstdlib>
#include <ctime>
#include <unordered_map>

#include <gtest/gtest.h>

#include "core/util/enum_comparer.h"
#include "core/util/quillon_util.h"

namespace quillon {
namespace {

TEST(ConvertFormatTest, DurationsAndNumbers) {
  EXPECT_EQ(ConvertFormat::ConvertTimToMS(75), "01:15");
  EXPECT_EQ(ConvertFormat::ConvertTimeToHMS(3725), "01:02:05");
  EXPECT_EQ(ConvertFormat::ConvertTimeToHMS(0), "00:00:00");
  EXPECT_EQ(ConvertFormat::ConvertNumberToCurrency(1234567), "1,234,567");
  auto c = ConvertFormat::ConvertColor(255, 0, 51);
  // Channels are scaled by 255, so 51 becomes 0.2; alpha is not passed and comes out as 1.
  EXPECT_FLOAT_EQ(c.b, 0.2f);
  EXPECT_FLOAT_EQ(c.a, 1.f);
}

// Both conversions go through UTC: a UTC reading gives its timestamp, and the timestamp comes
// back as the same instant in local time.
TEST(ConvertFormatTest, TimestampRoundTripOutsideUtc) {
  const char* old = std::getenv("TZ");
  // Copied at once, because the text getenv points to may change when setenv runs.
  std::string saved = old ? old : "";
  setenv("TZ", "Asia/Seoul", 1);
  // The C library takes up a changed TZ only after tzset, which is why it is called again after
  // the restore.
  tzset();
  platform::SystemClock clock;
  const platform::DateTime noonUtc{2026, 3, 4, 12, 0, 0, 0, 0};
  const std::int64_t ts = ConvertFormat::ConvertToTimestamp(noonUtc);
  EXPECT_EQ(ts, 1772625600);
  const platform::DateTime back = ConvertFormat::UnixTimeStampToDateTime(double(ts), clock);
  EXPECT_EQ(back.utcOffsetSeconds, 9 * 3600);
  // Noon UTC plus nine hours. The local fields differ from the input, so the next check compares
  // instants and not fields.
  EXPECT_EQ(back.hour, 21);
  EXPECT_EQ(platform::ToSysTime(back), platform::ToSysTime(noonUtc));
  // An unset variable is not the same as an empty one, so it is removed again if it was absent
  // before.
  if (old)
    setenv("TZ", saved.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

TEST(ConvertFormatTest, RemainTime) {
  platform::FakeClock clock;  // 2026-01-01 00:00 UTC
  // The start has passed, so the result is the end minus the clock's present time: one hour.
  EXPECT_EQ(ConvertFormat::GetRemainTime("2025-12-01T00:00:00Z", "2026-01-01T01:00:00Z", clock),
            std::chrono::seconds(3600));
  // A start that cannot be parsed gives zero, even though the end is valid.
  EXPECT_EQ(ConvertFormat::GetRemainTime("nonsense", "2026-01-01T01:00:00Z", clock),
            std::chrono::seconds(0));
}

TEST(QuillonUtilTest, FilePathJoinsTheNameOnTheDataFolder) {
  EXPECT_EQ(Util::GetFilePath("save.dat", "/data/plumvale"),
            std::filesystem::path("/data/plumvale/save.dat"));
}

enum class Fruit : std::uint8_t { Apple = 1, Pear = 7 };

TEST(EnumComparerTest, KeysATable) {
  const auto& cmp = plumvale::EnumComparer<Fruit>::Instance();
  EXPECT_TRUE(cmp.Equals(Fruit::Pear, Fruit::Pear));
  EXPECT_FALSE(cmp.Equals(Fruit::Pear, Fruit::Apple));
  // The hash is the underlying value of the enumerator.
  EXPECT_EQ(cmp.GetHashCode(Fruit::Pear), 7);
  // The comparer type is passed twice, as the hasher and as the equality test.
  std::unordered_map<Fruit, int, plumvale::EnumComparer<Fruit>, plumvale::EnumComparer<Fruit>>
      table;
  table[Fruit::Apple] = 3;
  EXPECT_EQ(table.at(Fruit::Apple), 3);
}

}  // namespace
}  // namespace quillon
