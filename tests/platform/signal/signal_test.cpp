/*
 * Exercises three ways of calling code that is plugged in from outside: a signal with several
 * handlers, a delegate with one callee and a caller's fallback, and a seam whose function can be
 * swapped for a while.
 */
#include "platform/signal/signal.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/signal/seam.h"

namespace {

TEST(SignalTest, EveryConnectedHandlerRunsAndADisconnectedOneStopsAtOnce) {
  platform::Signal<void(int)> scored;
  scored(1);  // nothing connected: nothing happens
  std::vector<int> seen;
  platform::Signal<void(int)>::Id second = 0;
  scored.Connect([&](int v) {
    seen.push_back(v);
    // The id is captured by reference because it is known only after the second Connect. Call 2
    // therefore records 2 and not 20, and disconnecting again in call 3 does no harm.
    scored.Disconnect(second);  // the later handler must not run in this call
  });
  second = scored.Connect([&](int v) { seen.push_back(v * 10); });
  scored(2);
  scored(3);
  EXPECT_EQ(seen, (std::vector<int>{2, 3}));

  platform::Signal<void()> once;
  platform::Signal<void()>::Id self = 0;
  int runs = 0;
  self = once.Connect([&] {
    ++runs;
    once.Disconnect(self);
  });
  once();
  once();
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(once.Connected());
}

TEST(SignalTest, ADelegateAnswersWithItsCalleeOrTheCallersFallback) {
  platform::Delegate<bool(int)> running;
  EXPECT_TRUE(running.Ask(true, 5));
  running.Connect([](int level) { return level % 5 == 0; });
  // The fallback is the opposite of the expected answer, which shows that the callee decided.
  EXPECT_TRUE(running.Ask(false, 10));
  EXPECT_FALSE(running.Ask(true, 11));
  running.Disconnect();
  EXPECT_FALSE(running.Ask(false, 10));
}

TEST(SeamTest, AReplacementLastsAsLongAsItsGuard) {
  platform::Seam<int(int)> draw{[](int total) { return total - 1; }};
  EXPECT_EQ(draw(10), 9);
  {
    // The guard must be kept in a variable, as its destruction brings the first function back.
    auto scripted = draw.Replace([](int) { return 3; });
    EXPECT_TRUE(draw.Replaced());
    EXPECT_EQ(draw(10), 3);
  }
  EXPECT_FALSE(draw.Replaced());
  EXPECT_EQ(draw(10), 9);

  platform::Seam<int()> empty;
  EXPECT_FALSE(static_cast<bool>(empty));
  EXPECT_EQ(empty(), 0);
}

}  // namespace
