// Exceptions the app logs reach the crash backend (plumvale-server here), once per distinct
// exception a minute.
#include "services/crash/log_reporter_to_parse.h"

#include <gtest/gtest.h>

#include <set>

#include <nlohmann/json.hpp>

#include "core/analytics/analytics_run.h"
#include "platform/log/log.h"
#include "platform/runtime/game_object.h"
#include "support/temp_dir.h"

namespace plumvale {
namespace {

using json = nlohmann::json;

// Declaration order matters: the server must exist before run_ is built, because its host is
// passed in as a setting, and dir_ comes before both since their data lies in it.
class CrashReportTest : public ::testing::Test {
 protected:
  CrashReportTest()
      : server_(dir_ / "server.sqlite"),
        run_(dir_ / "data", "", {{"PLUMVALE_CRASH_HOST", server_.Host()}}) {
    reporter_ = platform::GameObject::Create("CrashReporter")->AddComponent<LogReporterToParse>();
  }
  // A body that is not valid JSON makes parse throw, which fails the calling test.
  std::vector<json> Reports() {
    run_.Step();  // waits for the posts in flight
    std::vector<json> out;
    for (const auto& body : server_.storage.Reports("crash")) out.push_back(json::parse(body));
    return out;
  }

  plumvale::test::TempDir dir_;
  plumvale::test::LocalServer server_;
  plumvale::test::AnalyticsRun run_;
  LogReporterToParse* reporter_ = nullptr;
};

TEST_F(CrashReportTest, OnlyExceptionsAreReportedEachDistinctOneOnceAMinute) {
  platform::Log::Warning("a warning");
  platform::Log::Error("an error");
  platform::Log::Exception("NullReferenceException: board slot", "at Slot.Crush\nat Board.Run");
  platform::Log::Exception("IndexOutOfRange: goal 31", "at Goals.Count");
  // Together with the call above, this exception is logged 101 times in a row and must still yield
  // one report.
  for (int i = 0; i < 100; ++i)
    platform::Log::Exception("IndexOutOfRange: goal 31", "at Goals.Count");
  // The accented letter takes two bytes in UTF-8 and the currency sign three, yet each becomes a
  // single question mark. The empty stack still leaves the line break after the message.
  platform::Log::Exception("Caf\xC3\xA9 \xE2\x82\xAC", "");
  const auto reports = Reports();
  ASSERT_EQ(reports.size(), 3u);
  // Each report is a post of its own, served by the server's pool: they may land in any order.
  std::multiset<std::string> logs;
  // A multiset keeps duplicates visible, so a repeated report could not hide behind an equal one.
  for (const auto& r : reports) logs.insert(r.at("ExceptionLog").get<std::string>());
  EXPECT_EQ(logs, (std::multiset<std::string>{
                      "Exception NullReferenceException: board slot\nat Slot.Crush\nat Board.Run",
                      "Exception IndexOutOfRange: goal 31\nat Goals.Count", "Exception Caf? ?\n"}));
  std::vector<std::string> keys;
  for (const auto& [key, value] : reports[0].items()) keys.push_back(key);
  EXPECT_EQ(keys.size(), 9u);
  EXPECT_EQ(reports[0].at("DeviceUniqueKey"), run_.Services().DeviceServices().UniqueDeviceId());
  EXPECT_EQ(reports[0].at("AppName"), run_.Services().AppSettings().GetString("app.name"));
  // The body keeps the record's field order.
  const std::string first = server_.storage.Reports("crash")[0];
  // Order is checked on the raw text because nlohmann::json sorts keys when it parses. A result of
  // 0 from rfind with start 0 means the text begins with that prefix.
  EXPECT_EQ(first.rfind("{\"AppName\":", 0), 0u);
  EXPECT_LT(first.find("\"ExceptionLog\""), first.find("\"OS\""));
}

TEST_F(CrashReportTest, NothingIsSentAfterTheReporterIsGone) {
  platform::Destroy(reporter_->GetGameObject());
  // One step passes between the destruction and the log call, so the exception comes after the
  // reporter's object has gone through a frame.
  run_.Step();
  platform::Log::Exception("late", "");
  EXPECT_TRUE(Reports().empty());
}

}  // namespace
}  // namespace plumvale
