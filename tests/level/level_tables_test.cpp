// The level and map tables, building a record by id, and the queries on the level table.

#include <gtest/gtest.h>

#include "level/level_table_loader.h"
#include "level/map_data.h"
#include "level_test_env.h"

namespace plumvale {
namespace {

using testing::Cells;
using testing::LevelRow;
using testing::LevelTest;
using testing::MapRow;

using LevelTables = LevelTest;

// An episode has 45 levels: 46 gives (46 - 1) / 45 + 1 = 2, and 1400 gives 31 + 1 = 32. Level 0
// still lands in episode 1, because integer division rounds towards zero. For the smallest int the
// result must be negative; subtracting 1 in 32 bits would overflow there.
TEST_F(LevelTables, EpisodeNumbers) {
  EXPECT_EQ(MapData::GetEpsidoeNoByLevel(1), 1);
  EXPECT_EQ(MapData::GetEpsidoeNoByLevel(45), 1);
  EXPECT_EQ(MapData::GetEpsidoeNoByLevel(46), 2);
  EXPECT_EQ(MapData::GetEpsidoeNoByLevel(90), 2);
  EXPECT_EQ(MapData::GetEpsidoeNoByLevel(0), 1);
  EXPECT_EQ(MapData::GetEpsidoeNoByLevel(1400), 32);
  EXPECT_EQ(MapData::GetEpsidoeNoByLevel(std::numeric_limits<int>::min()), -47721857);

  std::vector<PacketGameLevelData> rows;
  for (int gid = 1; gid <= 1400; ++gid) rows.push_back(LevelRow(gid, 1));
  // Level 10001 is counted in LevelCount but left out of MaxEpisode; by the same formula it would
  // have raised the maximum to 223. With no rows, or just such a high id, the maximum is 1.
  rows.push_back(LevelRow(10001, 1));
  MapData::ReceiveServerGameData(rows);
  EXPECT_EQ(MapData::MaxEpisode, 32);
  EXPECT_EQ(MapData::LevelCount(), 1401);
  MapData::ReceiveServerGameData({});
  EXPECT_EQ(MapData::MaxEpisode, 1);
  MapData::ReceiveServerGameData({LevelRow(10005, 1)});
  EXPECT_EQ(MapData::MaxEpisode, 1);
}

// For level rows the first one of an id wins, the opposite of map rows, where a later row replaces
// the earlier one.
TEST_F(LevelTables, FirstRowOfAnIdStays) {
  auto first = LevelRow(3, 1);
  first.move_count = 11;
  auto second = LevelRow(3, 1);
  second.move_count = 22;
  MapData::ReceiveServerGameData({first, second});
  EXPECT_EQ(MapData::dicServerGameData.at(3).move_count, 11);
}

// A map row is stored at index mid - 1 of an array sized by the level's map_count, so the level
// rows have to be received first.
TEST_F(LevelTables, MapRowsAreFiledByMid) {
  MapData::ReceiveServerGameData({LevelRow(1, 3), LevelRow(2, 2)});
  auto late = MapRow(1, 1, Cells("N2"));
  MapData::ReceiveServerMapData({
      MapRow(1, 3, Cells("N3")),
      MapRow(1, 1, Cells("N1")),
      late,                       // a later row of the same gid and mid replaces the earlier one
      MapRow(1, 0, Cells("N4")),  // mid below 1: dropped
      MapRow(1, 4, Cells("N4")),  // beyond map_count: dropped
      MapRow(9, 1, Cells("N4")),  // no level row: dropped
      MapRow(2, 2, Cells("N5")),
  });
  const auto& rows = MapData::dicArrayServerMapData.at(1);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0]->board_data, Cells("N2"));
  // No row with mid 2 came in. Its slot stays empty, so that mid 3 keeps its place in the table.
  EXPECT_FALSE(rows[1].has_value());
  EXPECT_EQ(rows[2]->board_data, Cells("N3"));
  EXPECT_FALSE(MapData::dicArrayServerMapData.contains(9));

  // Building the record closes the gap: the board with mid 3 becomes sub-board 1.
  // receivedServerMapCount is 3, with the empty slot included, so it is not the number of boards
  // in the record.
  MapData level(1);
  EXPECT_TRUE(level.IsFound());
  ASSERT_EQ(level.SubMapCount(), 2);  // the empty entry gives no sub-board
  EXPECT_EQ(level.listBoardData[0].chips[0][0], 2);
  EXPECT_EQ(level.listBoardData[1].chips[0][0], 3);
  EXPECT_EQ(level.receivedServerMapCount, 3);

  MapData second(2);
  ASSERT_EQ(second.SubMapCount(), 1);
  EXPECT_EQ(second.listBoardData[0].chips[0][0], 5);
}

// map_count sizes an array, so an unchecked value from the row could ask for two billion entries.
// It is cut to MAX_SUB_MAP_COUNT and logged, and a negative count gives an empty array that takes
// no row.
TEST_F(LevelTables, HugeMapCountIsCapped) {
  MapData::ReceiveServerGameData({LevelRow(1, std::numeric_limits<int>::max()), LevelRow(2, -5)});
  MapData::ReceiveServerMapData({MapRow(1, 1), MapRow(1, 500), MapRow(2, 1)});
  EXPECT_EQ(MapData::dicArrayServerMapData.at(1).size(),
            static_cast<size_t>(MapData::MAX_SUB_MAP_COUNT));
  EXPECT_EQ(MapData::dicArrayServerMapData.at(2).size(), 0u);
  EXPECT_TRUE(Logged("map_count"));
}

// Follows one row through the record and back. The goal text supplies the counts by key: N0D:4
// gives four bring-down objects, and without an RB key the rescue count is 0.
TEST_F(LevelTables, RecordFromRows) {
  auto row = LevelRow(12, 1, GoalTarget::BringDown, "N0D:4,N2:30",
                      "ReducingMoveCount:2,KeepShow:2,Prob:10/20/70");
  row.move_count = 17;
  row.res_level = 3;
  row.res_star = 2;
  MapData::ReceiveServerGameData({row});
  MapData::ReceiveServerMapData({MapRow(12, 1, Cells("R"))});
  MapData level(12);
  EXPECT_EQ(level.gid, 12);
  EXPECT_EQ(level.target, GoalTarget::BringDown);
  EXPECT_EQ(level.moveCount, 17);
  EXPECT_EQ(level.orgMoveCount, 17);
  EXPECT_EQ(level.scorePoint, (std::array<int, 3>{100, 200, 300}));
  EXPECT_EQ(level.bonusOpenConditionLevel, 3);
  EXPECT_EQ(level.bonusOpenConditionStarCount, 2);
  EXPECT_EQ(level.GetBringDownCount(), 4);
  EXPECT_EQ(level.GetRescueGingerManCount(), 0);
  EXPECT_EQ(level.reducingMoveCount, 2);
  EXPECT_EQ(level.keepShowBringDownObjectCount, 2);
  EXPECT_EQ(level.dropBringDownProb, (std::array<int, 3>{10, 20, 70}));
  EXPECT_FALSE(level.isNewLevel);

  // The record is turned back into a row and must equal the original, text columns included. That
  // works because this collect_data has no gap and no zero count, which the writer would leave
  // out. The JSON step then checks that no field is lost in the text.
  PacketGameLevelData back(level);
  EXPECT_EQ(back, row);
  auto json = platform::json::WriteRecord(back);
  EXPECT_EQ(platform::json::ParseRecord<PacketGameLevelData>(json), row);
}

// A missing level still gives a usable blank record with the id asked for, so the caller must look
// at IsFound or loadStatus. LoadLevelForPlay does that and returns null.
TEST_F(LevelTables, MissingLevelKeepsItsIdAndIsRefused) {
  MapData empty(7);
  EXPECT_EQ(empty.gid, 7);
  EXPECT_TRUE(empty.isNewLevel);
  EXPECT_TRUE(empty.CurrentMapBoardData().isNewMap);
  EXPECT_EQ(empty.loadStatus, LevelLoadStatus::NoLevelRow);

  MapData::ReceiveServerGameData({LevelRow(1, 1)});
  MapData::ReceiveServerMapData({MapRow(1, 1)});
  MapData missing(99);
  EXPECT_EQ(missing.gid, 99);
  EXPECT_FALSE(missing.IsFound());
  EXPECT_EQ(LoadLevelForPlay(99), nullptr);
  EXPECT_NE(LoadLevelForPlay(1), nullptr);
  // The static queries fall back to harmless answers for an unknown id: goal Score, not hard, no
  // special goal.
  EXPECT_EQ(MapData::GetGoalTarget(99), GoalTarget::Score);
  EXPECT_FALSE(MapData::IsHardLevel(99));
  EXPECT_FALSE(MapData::IsCollectMakeSpecial(99));
}

// The level row exists but its boards do not. The columns of the row are still read, as direction
// 3 shows, while the record has no sub-board and is refused for play.
TEST_F(LevelTables, MissingMapRows) {
  MapData::ReceiveServerGameData({LevelRow(5, 2, GoalTarget::Digging, "", "Direction:3")});
  MapData game(5);
  EXPECT_EQ(game.loadStatus, LevelLoadStatus::NoMapRows);
  EXPECT_EQ(game.SubMapCount(), 0);
  EXPECT_EQ(game.diggingScrollDirection, 3);
  EXPECT_EQ(LoadLevelForPlay(5), nullptr);
  EXPECT_TRUE(Logged("no map rows"));
}

TEST_F(LevelTables, LevelQueries) {
  MapData::ReceiveServerGameData({
      LevelRow(1, 1, GoalTarget::Score, "N0W:2"),
      LevelRow(2, 1, GoalTarget::Jelly, "N0B:2"),
      LevelRow(3, 1, GoalTarget::Score, "N1:5,N0H:"),
      LevelRow(4, 1, GoalTarget::Score, "N1:5,N0L:1"),
  });
  // These ids are already in the table, so operator[] changes the rows in place and adds none.
  MapData::dicServerGameData[1].res_level = 1;
  MapData::dicServerGameData[2].res_level = 2;
  MapData::dicServerGameData[3].res_level = 3;
  EXPECT_TRUE(MapData::IsHardLevel(1));
  EXPECT_FALSE(MapData::IsHardLevel(2));
  EXPECT_TRUE(MapData::IsHardLevel(3));
  // The query needs a Score goal and an entry that asks for a special chip and has a count. Level
  // 4 shows that the entry need not be the first.
  EXPECT_TRUE(MapData::IsCollectMakeSpecial(1));
  EXPECT_FALSE(MapData::IsCollectMakeSpecial(2));  // not a score level
  EXPECT_FALSE(MapData::IsCollectMakeSpecial(3));  // the key lacks its count
  EXPECT_TRUE(MapData::IsCollectMakeSpecial(4));
  EXPECT_EQ(MapData::GetGoalTarget(2), GoalTarget::Jelly);
}

TEST_F(LevelTables, CurrentSubBoard) {
  MapData level;
  level.AddNewSubMap();
  level.listBoardData[1].chips[0][0] = 4;
  level.currentBoardDataIndex = 1;
  EXPECT_EQ(level.CurrentMapBoardData().chips[0][0], 4);
  level.currentBoardDataIndex = 5;
  // Addresses are compared to show that an index out of range yields the first board itself and
  // not a copy.
  EXPECT_EQ(&level.CurrentMapBoardData(), &level.listBoardData[0]);
  level.currentBoardDataIndex = -1;
  EXPECT_EQ(&level.CurrentMapBoardData(), &level.listBoardData[0]);
  MapData none;
  none.listBoardData.clear();
  // With no boards left, the call adds a new one and returns it. It therefore changes the record,
  // and the count on the next line is 1 because of this call.
  EXPECT_TRUE(none.CurrentMapBoardData().isNewMap);
  EXPECT_EQ(none.SubMapCount(), 1);
}

// Reset puts back the moves, goal, collect entries, boards and current index, but keeps the id and
// the settings for bring-down, digging and boss throws. Code that reuses a record for another
// level must set those itself.
TEST_F(LevelTables, ResetKeepsSomeFields) {
  MapData level;
  level.gid = 8;
  level.keepShowBringDownObjectCount = 7;
  level.diggingScrollDirection = 4;
  level.bossThrowObsProbs = {1, 1, 1, 1, 1, 1};
  level.moveCount = 5;
  level.target = GoalTarget::Jelly;
  level.collectBlocks[2] = {"J", 3};
  level.AddNewSubMap();
  level.currentBoardDataIndex = 1;
  level.Reset();
  EXPECT_EQ(level.gid, 8);
  EXPECT_EQ(level.keepShowBringDownObjectCount, 7);
  EXPECT_EQ(level.diggingScrollDirection, 4);
  EXPECT_EQ(level.bossThrowObsProbs[0], 1);
  EXPECT_EQ(level.moveCount, 30);
  EXPECT_EQ(level.target, GoalTarget::Score);
  EXPECT_EQ(level.collectBlocks[2], MapDataCollectBlock());
  EXPECT_EQ(level.SubMapCount(), 1);
  // The board left after a reset is not marked as new, unlike one added by AddNewSubMap.
  EXPECT_FALSE(level.listBoardData[0].isNewMap);
  EXPECT_EQ(level.currentBoardDataIndex, 0);
}

// Clone has to copy the boards with their nested generator maps, which is why both a chip and a
// generator are changed here. Sharing either would let one play session alter the next.
TEST_F(LevelTables, PlayWorksOnItsOwnCopy) {
  MapData::ReceiveServerGameData({LevelRow(1, 1)});
  MapData::ReceiveServerMapData({MapRow(1, 1, Cells("N1"))});
  auto table = std::make_shared<MapData>(1);
  auto play = table->Clone();
  play->CurrentMapBoardData().chips[0][0] = 5;
  play->listBoardData[0].dicGeneratorDropBlock[BoardPosition(0, 8)] = MapDataGeneratorDrop(0, 8);
  EXPECT_EQ(table->listBoardData[0].chips[0][0], 1);
  EXPECT_TRUE(table->listBoardData[0].dicGeneratorDropBlock.empty());
  EXPECT_EQ(MapData(1).listBoardData[0].chips[0][0],
            1);  // the tables hold rows, never a played record
}

TEST_F(LevelTables, JsonRows) {
  // A null column and an unknown field are tolerated, and a missing ab_test becomes a. A row with
  // a wrong type, or an element that is no object, is skipped without losing the rest. The log
  // counts from zero, so row 1 is the one with gid x.
  auto rows =
      ParseLevelRows(R"([{"gid":3,"map_count":1,"collect_data":null,"extra":1},{"gid":"x"},7,
                                {"gid":4,"ab_test":"b"}])");
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->size(), 2u);
  EXPECT_EQ((*rows)[0].gid, 3);
  EXPECT_EQ((*rows)[0].ab_test, "a");
  EXPECT_EQ((*rows)[1].ab_test, "b");
  EXPECT_TRUE(Logged("row 1 does not fit"));
  // The top level must be an array; otherwise there is no result at all, which differs from an
  // empty list.
  EXPECT_FALSE(ParseLevelRows("{}"));
  // numbers the row's 32-bit fields cannot hold make the row unfit, never a wrapped value
  auto numbers = ParseLevelRows(R"([{"gid":5.88889e+79},{"gid":3000000000},{"gid":-2147483649},
                                   {"gid":6.0,"move_count":-2147483648},{"gid":-1e300}])");
  // One of five rows fits. 3000000000 is above 2147483647, and -2147483649 is one below the lowest
  // int. 6.0 is accepted as the whole number 6, and the lowest int itself still fits.
  ASSERT_TRUE(numbers);
  ASSERT_EQ(numbers->size(), 1u);
  EXPECT_EQ((*numbers)[0].gid, 6);
  EXPECT_EQ((*numbers)[0].move_count, std::numeric_limits<int>::min());
  EXPECT_FALSE(ParseMapRows("[1,"));
  // Both texts have to parse, so a valid level list does not make up for a broken map list.
  EXPECT_FALSE(LoadLevelTablesFromJson("[]", "nope"));
  EXPECT_TRUE(LoadLevelTablesFromJson(R"([{"gid":1,"map_count":1}])",
                                      R"([{"gid":1,"mid":1,"board_data":"NULL","road":null}])"));
  MapData level(1);
  EXPECT_TRUE(level.IsFound());
  // NULL as board text and a null road column both mean nothing is set, so the board equals a
  // default one. In collect_data the word NULL has no such meaning.
  EXPECT_EQ(level.listBoardData[0], MapBoardData());
}

}  // namespace
}  // namespace plumvale
