/*
 * Checks that one log feeds both subscribers and the sink, each with its own view of a message.
 */
#include <gtest/gtest.h>

#include "platform/log/log.h"

using platform::Log;
using platform::LogType;

TEST(Log, SubscribersGetTextStackAndKind) {
  Log::SetEcho(false);
  std::vector<std::tuple<std::string, std::string, LogType>> got;
  int id = Log::Subscribe([&](const std::string& text, const std::string& stack, LogType type) {
    got.emplace_back(text, stack, type);
    // The size check of 2 below fails if this message comes back to the handler.
    Log::Error("logged from inside a handler");  // must not recurse
  });
  Log::Warning("w");
  Log::Exception("boom", "at Frame()");
  Log::Unsubscribe(id);
  // Logged after Unsubscribe, so it must not show up in got.
  Log::Info("after");
  Log::SetEcho(true);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0], std::make_tuple(std::string("w"), std::string(), LogType::Warning));
  EXPECT_EQ(got[1],
            std::make_tuple(std::string("boom"), std::string("at Frame()"), LogType::Exception));
}

TEST(Log, EngineLevelsAndSinkShareTheOneLog) {
  std::vector<std::pair<platform::LogLevel, std::string>> sunk;
  auto previous = Log::SetSink(
      [&](platform::LogLevel level, std::string_view m) { sunk.emplace_back(level, m); });
  std::vector<LogType> kinds;
  int id = Log::Subscribe(
      [&](const std::string&, const std::string&, LogType type) { kinds.push_back(type); });
  Log::Write(platform::LogLevel::Info, "scene loaded");
  Log::Exception("boom");
  Log::Unsubscribe(id);
  // Puts back the previous sink before sunk goes out of scope, since the test's sink refers to it.
  Log::SetSink(std::move(previous));
  ASSERT_EQ(sunk.size(), 2u);
  EXPECT_EQ(sunk[0], std::make_pair(platform::LogLevel::Info, std::string("scene loaded")));
  // The sink sees an exception as level Error, while subscribers get the kind Exception.
  EXPECT_EQ(sunk[1].first, platform::LogLevel::Error);
  EXPECT_EQ(kinds, (std::vector<LogType>{LogType::Log, LogType::Exception}));
}
