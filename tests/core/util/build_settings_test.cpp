#include <gtest/gtest.h>

#include "core/util/build_number.h"
#include "core/util/config_json.h"
#include "core/util/global_setting.h"

namespace plumvale {
namespace {

struct VersionCase {
  const char* json;
  const char* content;
  int number;
  int code;
};

TEST(ConfigJsonTest, VersionFieldsComeFromAppVersion) {
  const VersionCase cases[] = {
      {R"({"AppVersion":"2.5.13","AppVersionNumber":7,"AppContentVersion":"x","AppVersionCode":9})",
       "2.5", 200513, 200000},
      {R"({"AppVersion":"1.2.3"})", "1.2", 100203, 100000},
      {R"({"AppVersion":"3.04.5.9"})", "3.04", 300405, 300000},  // minor as written
      // Fewer than three parts, a part that is no number, an overflowing part, broken JSON:
      // the defaults stay.
      {R"({"AppVersion":"2.5"})", "1.0.0", 100000, 0},
      {R"({"AppVersion":"2.x.1"})", "1.0.0", 100000, 0},
      {R"({"AppVersion":"99999999999.1.1"})", "1.0.0", 100000, 0},
      {R"({"AppVersion":)", "1.0.0", 100000, 0},
  };
  for (const auto& c : cases) {
    const ConfigJson config = ConfigJson::FromJson(c.json);
    EXPECT_EQ(config.AppContentVersion, c.content) << c.json;
    EXPECT_EQ(config.AppVersionNumber, c.number) << c.json;
    EXPECT_EQ(config.AppVersionCode, c.code) << c.json;
  }
}

TEST(ConfigJsonTest, ThePackedRecordLoads) {
  GlobalSetting::ConfigData = ConfigJson{};
  GlobalSetting::LoadConfigData();
  EXPECT_EQ(GlobalSetting::ConfigData.AppVersion, "1.0.0");
  EXPECT_EQ(GlobalSetting::ConfigData.AppVersionNumber, 100000);
  EXPECT_EQ(GlobalSetting::ConfigData.AppContentVersion, "1.0");
}

TEST(BuildNumberTest, RevisionStampPieces) {
  const char* stamp = "Last Changed Rev: 1234\r\nLast Changed Date: 2026-03-04 17:05:09 +0100\n";
  EXPECT_EQ(BuildNumber::RevisionFromText(stamp), "1234");
  EXPECT_EQ(BuildNumber::RevisionDateFromText(stamp), "2026-03-04 17:05:09");
  EXPECT_EQ(BuildNumber::RevisionFromText("Last Changed Rev: 77"), "77");  // no line break
  // A line break before the marker, or no marker at all, gives nothing.
  EXPECT_EQ(BuildNumber::RevisionFromText("junk\nno marker here"), "");
  EXPECT_EQ(BuildNumber::RevisionDateFromText("Last Changed Date: 2026-03-04"), "");
  EXPECT_EQ(BuildNumber::WithoutLineBreaks("abc\r\ndef\n"), "abcdef");
}

// The build writes the stamps into the packed files.
TEST(BuildNumberTest, TheBuildStampsArePacked) {
  BuildNumber::Reset();
  const std::string rev = BuildNumber::GetSVNRevision();
  ASSERT_FALSE(rev.empty());
  EXPECT_EQ(rev.find_first_not_of("0123456789"), std::string::npos) << rev;
  EXPECT_EQ(BuildNumber::GetGitLashHash().size(), 40u);
  EXPECT_FALSE(BuildNumber::GetJenkinsBuildVersion().empty());
  EXPECT_EQ(BuildNumber::GetSVNRevisionDate().substr(0, 2), "20");
}

}  // namespace
}  // namespace plumvale
