// The development-build forms of the logging wrappers (skipped in a Release build, which has
// none), and the device-build forms writing nothing.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/debug/debug.h"
#include "core/debug/debug_color.h"
#include "support/build_features.h"

namespace plumvale {
// Defined in debug_release_test.cpp, which is compiled as a device build would be.
int CallEveryReleaseWrapper();

namespace {

struct Captured {
  debug::LogType type;
  std::string text;
  std::string context;
};
// Filled by Capture and emptied by SetUp, so a test can index its own messages from 0.
std::vector<Captured> g_lines;

// The views may point at text that is gone once the logging call returns, so both are copied into
// strings here.
void Capture(debug::LogType type, std::string_view text, std::string_view context) {
  g_lines.push_back({type, std::string(text), std::string(context)});
}

class DebugLog : public ::testing::Test {
 protected:
  // A Release build has no log sink to set.
  void SetUp() override {
    g_lines.clear();
    // The sink in place before the test is kept in old_ so that TearDown can put it back;
    // otherwise Capture would go on collecting messages after the test.
    if constexpr (test::DEVELOPMENT_BUILD) old_ = debug::SetLogSink(&Capture);
  }
  void TearDown() override {
    if constexpr (test::DEVELOPMENT_BUILD) debug::SetLogSink(old_);
  }
  debug::LogSink old_ = nullptr;
};

// Passed as the context argument of a logging call; the sink then receives the value of its name,
// such as "Board".
struct Named {
  std::string name = "Board";
};

TEST_F(DebugLog, MessagesReachTheSinkWithKindAndContext) {
  SKIP_WHERE_COMPILED_OUT("the development log");
  EXPECT_TRUE(Debug::isDebugBuild());
  Debug::Log("hello");
  Debug::LogWarning(42);
  Named board;
  Debug::LogError(std::string("bad"), board);
  Debug::LogException(std::runtime_error("boom"));
  ASSERT_EQ(g_lines.size(), 4u);
  EXPECT_EQ(g_lines[0].type, debug::LogType::Log);
  EXPECT_EQ(g_lines[0].text, "hello");
  EXPECT_EQ(g_lines[1].type, debug::LogType::Warning);
  EXPECT_EQ(g_lines[1].text, "42");
  EXPECT_EQ(g_lines[2].type, debug::LogType::Error);
  EXPECT_EQ(g_lines[2].context, "Board");
  EXPECT_EQ(g_lines[3].type, debug::LogType::Exception);
  EXPECT_EQ(g_lines[3].text, "boom");
}

TEST_F(DebugLog, CompositeFormats) {
  SKIP_WHERE_COMPILED_OUT("the development log");
  Debug::LogFormat("{0} + {1} = {2}", 1, 2.5, "3.5");
  // Doubled braces print a single one, so {{{0}}} with "ab" gives {ab}. A width of 4 pads on the
  // left and -4 on the right. The 00 format has no effect: 7 prints as 7, not 07.
  Debug::LogWarningFormat("{{{0}}}|{0,4}|{0,-4}|{1:00}", "ab", 7);
  Named cell{"Cell"};
  // A first argument that is not the format string is the context, and {0} still counts from the
  // argument after the format.
  Debug::LogErrorFormat(cell, "x={0}", -1);
  // Only index 0 has an argument, so {3} stays in the text as written instead of throwing.
  Debug::LogFormat("{3} missing", 1);
  ASSERT_EQ(g_lines.size(), 4u);
  EXPECT_EQ(g_lines[0].text, "1 + 2.5 = 3.5");
  EXPECT_EQ(g_lines[1].text, "{ab}|  ab|ab  |7");
  EXPECT_EQ(g_lines[2].text, "x=-1");
  EXPECT_EQ(g_lines[2].context, "Cell");
  EXPECT_EQ(g_lines[3].text, "{3} missing");
}

TEST_F(DebugLog, AssertFormsDiffer) {
  SKIP_WHERE_COMPILED_OUT("the development log");
  EXPECT_NO_THROW(Debug::Assert(true));
  EXPECT_THROW(Debug::Assert(false), std::logic_error);
  // A message changes the behaviour: this failed assertion returns normally, while the form
  // without a message throws std::logic_error.
  EXPECT_NO_THROW(Debug::Assert(false, "ignored"));
}

TEST_F(DebugLog, ColourTags) {
  SKIP_WHERE_COMPILED_OUT("the development log");
  DebugColor::LogQV(nullptr);
  DebugColor::LogKT("k");
  const char* none = nullptr;
  // A null text, given as nullptr or as a null const char*, leaves the colour tags with nothing
  // between them.
  DebugColor::LogWMP(none, Named{"Popup"});
  ASSERT_EQ(g_lines.size(), 3u);
  EXPECT_EQ(g_lines[0].text, "<color=green></color>");
  EXPECT_EQ(g_lines[1].text, "<color=blue>k</color>");
  EXPECT_EQ(g_lines[2].text, "<color=purple></color>");
  EXPECT_EQ(g_lines[2].context, "Popup");
}

TEST_F(DebugLog, DeviceBuildFormsWriteNothing) {
  // The returned number counts the ToString calls made on the argument, so 0 shows that no wrapper
  // even built its text.
  EXPECT_EQ(CallEveryReleaseWrapper(), 0);
  EXPECT_TRUE(g_lines.empty());
}

}  // namespace
}  // namespace plumvale
