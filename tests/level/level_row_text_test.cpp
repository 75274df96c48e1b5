// collect_data and map_mode of the level row.

#include <gtest/gtest.h>

#include "level/map_data.h"
#include "level_test_env.h"

namespace plumvale {
namespace {

using testing::LevelTest;

// The goal has to be set before map_mode is read or written, because it decides which entries
// count.
MapData WithGoal(GoalTarget goal) {
  MapData record;
  record.target = goal;
  return record;
}

// Reading keeps the gap, so O1 lands in slot 2. Writing leaves the gap out, and after a second
// read O1 is in slot 1. Slot numbers therefore do not survive a save and load when there is a gap.
TEST(CollectData, EmptyEntryKeepsItsPositionAndIsDroppedOnWrite) {
  MapData record;
  record.ReadCollectData("N1:10,,O1:5");
  EXPECT_EQ(record.collectBlocks[0], MapDataCollectBlock("N1", 10));
  EXPECT_EQ(record.collectBlocks[1], MapDataCollectBlock());
  EXPECT_EQ(record.collectBlocks[2], MapDataCollectBlock("O1", 5));
  EXPECT_EQ(record.GetCollectJsonFormat(), "N1:10,O1:5");

  MapData again;
  again.ReadCollectData(record.GetCollectJsonFormat());
  EXPECT_EQ(again.collectBlocks[1], MapDataCollectBlock("O1", 5));
}

// Reading and writing apply different rules. An entry with exactly two parts is stored even if its
// count is 0 or unreadable; one with another number of parts leaves the slot at its default.
// Writing then skips entries with an empty key or a zero count, so N1:x is held as N1 with 0 but
// disappears from the text.
TEST(CollectData, EntryCases) {
  struct Case {
    const char* text;
    MapDataCollectBlock goal0;
    const char* written;
  };
  const Case cases[] = {
      {"N3:0", {"N3", 0}, ""},               // a zero count is no goal
      {"O13.3:4", {"O13.3", 4}, "O13.3:4"},  // key kept as it stands
      {"N7:2", {"N7", 2}, "N7:2"},           // unknown key still kept; its kind is Null
      {"N1:x", {"N1", 0}, ""},               // count not a number
      {"N1:2:3", {}, ""},                    // three parts: malformed
      {"N1", {}, ""},                        // one part
      {"NULL", {}, ""},                      // no special meaning in the level row
      {":5", {"", 5}, ""},                   // empty key is no goal
      {"N1: 7", {"N1", 7}, "N1:7"},
  };
  for (const auto& c : cases) {
    MapData record;
    record.ReadCollectData(c.text);
    EXPECT_EQ(record.collectBlocks[0], c.goal0) << c.text;
    EXPECT_EQ(record.GetCollectJsonFormat(), c.written) << c.text;
  }
}

// There are four goal slots. The fifth entry is dropped with a log line, and the first four remain
// usable.
TEST_F(LevelTest, CollectDataPastFourGoalsIsRefused) {
  MapData record;
  record.ReadCollectData("N1:1,N2:2,N3:3,N4:4,N5:5");
  EXPECT_EQ(record.collectBlocks[3], MapDataCollectBlock("N4", 4));
  EXPECT_EQ(record.GetCollectJsonFormat(), "N1:1,N2:2,N3:3,N4:4");
  EXPECT_TRUE(Logged("past the fourth"));
}

// The writer leaves out a count of zero, not one below zero, so -5 is written and the comma before
// the next goal must still appear.
TEST(CollectData, NegativeCountKeepsItsSeparator) {
  MapData record;
  record.collectBlocks[0] = {"N1", -5};
  record.collectBlocks[1] = {"O1", 3};
  EXPECT_EQ(record.GetCollectJsonFormat(), "N1:-5,O1:3");
}

// The goal selects the entries. Score writes a move reduction only when it is not zero, and then
// with a comma at the end, which the reader has to accept.
TEST(MapMode, WritesByGoal) {
  MapData bringDown = WithGoal(GoalTarget::BringDown);
  bringDown.reducingMoveCount = 2;
  EXPECT_EQ(bringDown.GetParamJsonFormat(), "ReducingMoveCount:2,KeepShow:3,Prob:33/33/34");
  EXPECT_EQ(WithGoal(GoalTarget::Score).GetParamJsonFormat(), "");
  MapData digging = WithGoal(GoalTarget::Digging);
  EXPECT_EQ(digging.GetParamJsonFormat(), "Direction:1");
  MapData versus = WithGoal(GoalTarget::RescueVS);
  versus.bossThrowObsProbs = {1, 2, 3, 4, 5, 6};
  EXPECT_EQ(versus.GetParamJsonFormat(), "ThrowProb:1/2/3/4/5/6");
  MapData score = WithGoal(GoalTarget::Score);
  score.reducingMoveCount = 4;
  EXPECT_EQ(score.GetParamJsonFormat(), "ReducingMoveCount:4,");
}

TEST(MapMode, ReadsByGoal) {
  MapData bringDown = WithGoal(GoalTarget::BringDown);
  bringDown.ReadMapMode("ReducingMoveCount:2,KeepShow:3,Prob:33/33/34");
  EXPECT_EQ(bringDown.reducingMoveCount, 2);
  EXPECT_EQ(bringDown.GetParamJsonFormat(), "ReducingMoveCount:2,KeepShow:3,Prob:33/33/34");

  MapData partial = WithGoal(GoalTarget::CollectCracker);
  // Prob names two of three values, so the third keeps its default 34. The sum is not checked or
  // adjusted: 50, 50 and 34 make 134.
  partial.ReadMapMode("KeepShow:5,Prob:50/50");
  EXPECT_EQ(partial.keepShowBringDownObjectCount, 5);
  EXPECT_EQ(partial.dropBringDownProb, (std::array<int, 3>{50, 50, 34}));

  MapData score = WithGoal(GoalTarget::Score);
  score.ReadMapMode("ReducingMoveCount:2,");  // the trailing comma the writer leaves
  EXPECT_EQ(score.reducingMoveCount, 2);
  score.ReadMapMode("KeepShow:9,Direction:3,ThrowProb:1/1/1/1/1/1");  // not for this goal
  EXPECT_EQ(score.keepShowBringDownObjectCount, 3);
  EXPECT_EQ(score.diggingScrollDirection, 1);
  EXPECT_EQ(score.bossThrowObsProbs, (std::array<int, 6>{}));

  // There is room for six values, so the seventh is ignored and not written past the array.
  MapData versus = WithGoal(GoalTarget::RescueVS);
  versus.ReadMapMode("ThrowProb:1/2/3/4/5/6/7");
  EXPECT_EQ(versus.bossThrowObsProbs, (std::array<int, 6>{1, 2, 3, 4, 5, 6}));

  // Text that is not a number reads as 0 and replaces the default of 1.
  MapData digging = WithGoal(GoalTarget::Digging);
  digging.ReadMapMode("Direction:x");
  EXPECT_EQ(digging.diggingScrollDirection, 0);
}

// A bare name without a value leaves its field alone. With a value, reading starts one character
// after the name, whatever that character is: ReducingMoveCount has 17 letters, so the 7 is read
// from index 18, and = does as well as a colon.
TEST(MapMode, FixedPositionsAndShortEntries) {
  MapData record = WithGoal(GoalTarget::BringDown);
  record.ReadMapMode("ReducingMoveCount,KeepShow,Prob,ReducingMoveCount=7");
  EXPECT_EQ(record.reducingMoveCount,
            7);  // the value starts at a fixed position, whatever stands before it
  EXPECT_EQ(record.keepShowBringDownObjectCount, 3);
  EXPECT_EQ(record.dropBringDownProb, (std::array<int, 3>{33, 33, 34}));
  // With the separator present but nothing after it, the value counts as given and becomes 0,
  // unlike the bare names above.
  record.ReadMapMode("KeepShow:,Prob:");
  EXPECT_EQ(record.keepShowBringDownObjectCount, 0);
  EXPECT_EQ(record.dropBringDownProb[0], 0);
}

}  // namespace
}  // namespace plumvale
