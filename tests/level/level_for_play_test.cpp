// Building a level for play from the tables, and the one report of a level that cannot be played.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/level_table_loader.h"
#include "level/map_data.h"
#include "level_test_env.h"

namespace plumvale {
namespace {

using testing::LevelRow;
using testing::LevelTest;
using testing::MapRow;

// Fills the tables with one playable level and one that has a level row but no board, so that both
// reasons for a refusal can be reached.
class LevelForPlay : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    // Level 1 has its board; level 5 has a row but no board.
    MapData::ReceiveServerGameData({LevelRow(1, 1), LevelRow(5, 1)});
    MapData::ReceiveServerMapData({MapRow(1, 1)});
    // Cleared last, so lines logged while the tables were being filled cannot count against the
    // exact comparisons in the tests.
    logLines.clear();
  }
};

// The whole log is compared, not searched, so a second report or a missing reason fails.
TEST_F(LevelForPlay, ALevelThatCannotBePlayedIsReportedOnceWithTheReason) {
  struct Case {
    int gid;
    const char* line;
  };
  for (const Case& c : {Case{11, "level 11 cannot be played: it is not in the tables"},
                        Case{5, "level 5 cannot be played: it has no board in the tables"}}) {
    logLines.clear();
    EXPECT_EQ(LoadLevelForPlay(c.gid), nullptr);
    EXPECT_EQ(logLines, std::vector<std::string>{c.line});
  }
  // Receiving an empty set replaces the table instead of adding to it, so level 1, playable until
  // now, becomes unknown.
  MapData::ReceiveServerGameData({});
  logLines.clear();
  EXPECT_EQ(LoadLevelForPlay(1), nullptr);
  EXPECT_EQ(logLines,
            std::vector<std::string>{"level 1 cannot be played: it is not in the tables"});
}

TEST_F(LevelForPlay, APlayableLevelIsBuiltQuietlyAndHandedOverAtItsFirstBoard) {
  auto level = LoadLevelForPlay(1);
  ASSERT_NE(level, nullptr);
  EXPECT_TRUE(logLines.empty());
  EXPECT_EQ(level->gid, 1);
  level->currentBoardDataIndex = 3;
  level->currentLineDataIndex = 2;
  // InstallMain keeps the same object and sets both of its indexes back to 0, so the caller's own
  // pointer sees the change too. Passing null clears the main record.
  MapData::InstallMain(level);
  EXPECT_EQ(MapData::main, level);
  EXPECT_EQ(MapData::main->currentBoardDataIndex, 0);
  EXPECT_EQ(MapData::main->currentLineDataIndex, 0);
  MapData::InstallMain(nullptr);
  EXPECT_EQ(MapData::main, nullptr);
}

}  // namespace
}  // namespace plumvale
