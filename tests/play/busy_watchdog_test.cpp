/*
 * Drives the busy watchdog by hand with fixed time steps and checks when it reports a stall. The
 * counters log each change with its call site, and a stall report quotes that log. Log, report
 * count and handler are shared by the whole process, so the fixture resets them around each test.
 */
#include "play/busy_watchdog.h"

#include <gtest/gtest.h>

#include <string>

#include "play/busy_counter.h"
#include "support/build_features.h"

namespace plumvale {
namespace {

class BusyWatchdogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BusyTouchLog::Clear();
    BusyWatchdog::reportCount = 0;
    BusyWatchdog::onStall.Set([this](const std::string& r) { reports.push_back(r); });
  }
  // The handler captures this fixture, so it must go before the fixture and its vector do.
  void TearDown() override { BusyWatchdog::onStall.Reset(); }
  std::vector<std::string> reports;
};

TEST_F(BusyWatchdogTest, CounterReadsLikeAnIntAndRecordsItsCallers) {
  BusyCounter animate("animate");
  animate += 1;
  ++animate;
  animate -= 1;
  // The counter stands at 1 here, so max(0, 1 - 5) stores 0, logged as a plain assignment.
  animate = std::max(0, animate - 5);
  EXPECT_EQ(int(animate), 0);
  animate++;
  EXPECT_EQ(animate, 1);
  SKIP_WHERE_COMPILED_OUT("the busy counters' change log");
  const std::string log = BusyTouchLog::Describe();
  EXPECT_NE(log.find("animate += 1"), std::string::npos) << log;
  EXPECT_NE(log.find("animate = 0"), std::string::npos) << log;
  EXPECT_NE(log.find("busy_watchdog_test.cpp"), std::string::npos) << log;
}

TEST_F(BusyWatchdogTest, ReportsAStallOnceAfterTenSecondsWithoutMotion) {
  SKIP_WHERE_COMPILED_OUT("the busy watchdog");
  BusyCounter matching("matching");
  matching += 1;  // the missed decrement
  BusyWatchdog dog;
  const float dt = 1.0f / 50;
  for (int i = 0; i < 500; ++i) dog.Step(dt, true, 7, "matching=1");  // exactly 10 s
  EXPECT_TRUE(reports.empty());
  // 12 s more passes the limit early on; the many stalled frames after it must add no second
  // report.
  for (int i = 0; i < 600; ++i) dog.Step(dt, true, 7, "matching=1");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("matching=1"), std::string::npos);
  EXPECT_NE(reports[0].find("busy_watchdog_test.cpp"), std::string::npos) << reports[0];
}

TEST_F(BusyWatchdogTest, MotionOrIdleKeepsItQuiet) {
  BusyWatchdog dog;
  const float dt = 1.0f / 30;
  // The third argument changes every 100 frames, well inside the limit, though the board stays
  // busy for over 60 s.
  for (int i = 0; i < 2000; ++i)
    dog.Step(dt, true, uint64_t(i / 100), "");  // a chip moves every 3 s
  for (int i = 0; i < 2000; ++i) dog.Step(dt, false, 0, "");
  EXPECT_TRUE(reports.empty());
  EXPECT_FALSE(dog.Tripped());
}

}  // namespace
}  // namespace plumvale
