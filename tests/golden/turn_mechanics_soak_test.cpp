// The packed levels whose boards act after every turn (rails and tunnels, moving and rotating
// areas, crows, pastry bags and a jam factory, slime and yarn), each played by itself for 200
// turns with goals it cannot reach: every turn must come back to the player, so the level ends
// out of moves, never at the frame limit, and the busy watchdog never speaks.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "level/level_table_loader.h"
#include "level/map_data.h"
#include "play/busy_watchdog.h"
#include "support/log_capture.h"
#include "support/self_play.h"

namespace plumvale::test {
namespace {

constexpr int TURNS = 200;
// Far more than 200 turns take at the pace of a played level (a turn is 2 to 5 seconds).
constexpr int FRAME_LIMIT = TURNS * 50 * 12;

struct Soak {
  int gid;
  const char* mechanics;
  uint32_t seed;
};

// The parameter's text in the test list, which must not change from run to run.
void PrintTo(const Soak& s, std::ostream* os) {
  *os << s.mechanics << " level " << s.gid << " seed " << s.seed;
}

std::vector<Soak> Soaks() {
  const std::pair<int, const char*> levels[] = {{11, "RailsAndTunnels"},
                                                {12, "MovingAndRotatingAreas"},
                                                {13, "Crows"},
                                                {14, "PastryBagsAndJamFactory"},
                                                {15, "SlimeAndYarn"}};
  std::vector<Soak> soaks;
  for (const auto& [gid, name] : levels)
    for (uint32_t seed : SELF_PLAY_SEEDS) soaks.push_back({gid, name, seed});
  return soaks;
}

class TurnMechanicsSoak : public ::testing::TestWithParam<Soak> {
 protected:
  void SetUp() override {
    BusyWatchdog::onStall.Set([](const std::string& report) { ADD_FAILURE() << report; });
  }
  void TearDown() override { BusyWatchdog::onStall.Reset(); }
};

TEST_P(TurnMechanicsSoak, TwoHundredTurnsEachComeBackToThePlayer) {
  const Soak s = GetParam();
  SelfPlayResult result;
  {
    LogCapture quiet;
    ASSERT_TRUE(LoadPackedLevelTables(SourceTableDir()));
    std::shared_ptr<MapData> level = LoadLevelForPlay(s.gid);
    ASSERT_TRUE(level) << "level " << s.gid << " is not in the level tables";
    level->moveCount = TURNS;
    level->orgMoveCount = TURNS;
    for (MapDataCollectBlock& goal : level->collectBlocks) goal.count *= 1000;
    result = PlayLevelByItself(level, s.seed, FRAME_LIMIT);
  }
  RecordProperty("played", result.line);
  EXPECT_NE(result.line.find("moves=0 outcome=lost"), std::string::npos)
      << "level " << s.gid << " seed " << s.seed << ": " << result.line;
}

INSTANTIATE_TEST_SUITE_P(PackedLevels, TurnMechanicsSoak, ::testing::ValuesIn(Soaks()),
                         [](const ::testing::TestParamInfo<Soak>& info) {
                           return std::string(info.param.mechanics) + "_level" +
                                  std::to_string(info.param.gid) + "_seed" +
                                  std::to_string(info.param.seed);
                         });

}  // namespace
}  // namespace plumvale::test
