/*
 * Checks that main thread timers fire from stepped frames, can be cancelled once and may start new
 * timers from a callback.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/runtime/time.h"
#include "platform/timer/main_thread_timer.h"
#include "support/headless_app.h"

namespace plumvale::test {
namespace {

class TimerTest : public AppTest {};

TEST_F(TimerTest, FiresOnceOnTheFrameItIsDueEvenWhenPaused) {
  platform::Time::SetTimeScale(0.f);
  std::vector<std::uint64_t> fired;
  // Frames last 0.02 seconds, so 0.1 is due on frame 5, even with the time scale at zero.
  platform::MainThreadTimer::After(0.1f, [&] { fired.push_back(platform::Time::FrameCount()); });
  auto cancelled = platform::MainThreadTimer::After(0.05f, [&] { fired.push_back(999); });
  EXPECT_TRUE(platform::MainThreadTimer::Cancel(cancelled));
  EXPECT_FALSE(platform::MainThreadTimer::Cancel(cancelled));
  app.StepFrames(20);
  EXPECT_EQ(fired, (std::vector<std::uint64_t>{5}));
  EXPECT_EQ(platform::MainThreadTimer::PendingCount(), 0u);
}

TEST_F(TimerTest, CallbackMayScheduleAnother) {
  int n = 0;
  platform::MainThreadTimer::After(0.02f, [&] {
    ++n;
    platform::MainThreadTimer::After(0.02f, [&] { ++n; });
  });
  // The second timer starts from the first one's callback, yet both fire within three frames.
  app.StepFrames(3);
  EXPECT_EQ(n, 2);
}

}  // namespace
}  // namespace plumvale::test
