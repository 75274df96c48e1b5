// Levels 19 to 45 of the first episode, each introducing a goal or blocker or mixing earlier
// ones, played by themselves with the three self-play seeds. Every level must be won on at least
// one seed (the goals and moves are within reach of a player who only makes lines), and no game
// may end with the board stuck: a lost game has used all its moves, no game runs into the frame
// limit, and the busy watchdog never speaks.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "level/level_table_loader.h"
#include "play/busy_watchdog.h"
#include "support/log_capture.h"
#include "support/self_play.h"

namespace plumvale::test {
namespace {

struct EpisodeLevel {
  int gid;
  const char* introduces;
};

constexpr EpisodeLevel LEVELS[] = {
    {19, "jelly"},
    {20, "jelly around jails"},
    {21, "rock candy"},
    {22, "two-layer rock candy"},
    {23, "bring-down items"},
    {24, "line bombs to make"},
    {25, "a bomb to make"},
    {26, "numbered chocolates"},
    {27, "rescue figures under rock candy"},
    {28, "sprite drinks"},
    {29, "three-layer crunky"},
    {30, "milk cartons and crackers"},
    {31, "walls"},
    {32, "drinks and jails"},
    {33, "jelly and crunky"},
    {34, "bring-down items and crunky"},
    {35, "numbered chocolates and rock candy"},
    {36, "a large rescue figure under hard candy"},
    {37, "crackers and jails"},
    {38, "line bombs to make with a colour goal"},
    {39, "jelly across walls"},
    {40, "bring-down items through rock candy"},
    {41, "rescue figures and drinks"},
    {42, "numbered chocolates, crunky and jails"},
    {43, "crackers over hard candy"},
    {44, "jelly, drinks and crunky"},
    {45, "rescue figure, drinks, numbered chocolates and crunky"},
};

// One test a level, so that the levels run side by side.
class FirstEpisodeSelfPlay : public ::testing::TestWithParam<EpisodeLevel> {
 protected:
  void SetUp() override {
    BusyWatchdog::onStall.Set([](const std::string& report) { ADD_FAILURE() << report; });
  }
  void TearDown() override { BusyWatchdog::onStall.Reset(); }
};

TEST_P(FirstEpisodeSelfPlay, IsWonOnSomeSeedAndNoBoardSticks) {
  const EpisodeLevel& level = GetParam();
  {
    LogCapture quiet;
    ASSERT_TRUE(LoadPackedLevelTables(SourceTableDir()));
  }
  SCOPED_TRACE("level " + std::to_string(level.gid) + " (" + level.introduces + ")");
  int wins = 0;
  for (uint32_t seed : SELF_PLAY_SEEDS) {
    std::optional<SelfPlayResult> result;
    {
      LogCapture quiet;
      result = PlayLevelByItself(level.gid, seed);
    }
    ASSERT_TRUE(result) << "level " << level.gid << " is not in the level tables";
    const std::string& line = result->line;
    if (line.find("outcome=cleared") != std::string::npos) {
      ++wins;
      continue;
    }
    EXPECT_NE(line.find("moves=0 outcome=lost"), std::string::npos)
        << "seed " << seed << " ended with moves left or at the frame limit: " << line;
  }
  EXPECT_GE(wins, 1) << "no seed wins level " << level.gid;
}

INSTANTIATE_TEST_SUITE_P(Episode1, FirstEpisodeSelfPlay, ::testing::ValuesIn(LEVELS),
                         [](const ::testing::TestParamInfo<EpisodeLevel>& info) {
                           return "Level" + std::to_string(info.param.gid);
                         });

}  // namespace
}  // namespace plumvale::test
