// Every fixture level: reading its rows and writing them back gives the same text byte for byte,
// and reading what was written gives an equal record.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "level/level_table_loader.h"
#include "level/map_data.h"
#include "level/packet_game_level_data.h"
#include "level/packet_game_map_data.h"
#include "level_test_env.h"

namespace plumvale {
namespace {

// Sends level rows through MapData and back. ReadRows hands the rows to MapData's static tables
// and builds a record from the level id; WriteRows turns that record into rows again. The tests
// compare rows with rows and records with records, first for the JSON fixtures loaded here, then
// for the levels packed with the app. The tables are shared state, so a test that needs the loaded
// rows later takes its own copy of them.
struct Fixture {
  std::string name;
  PacketGameLevelData level;
  std::vector<PacketGameMapData> maps;
};

std::vector<Fixture> LoadFixtures() {
  std::vector<Fixture> fixtures;
  std::filesystem::path dir = std::filesystem::path(PLUMVALE_TEST_DIR) / "fixtures" / "levels";
  for (const auto& file : std::filesystem::directory_iterator(dir)) {
    if (file.path().extension() != ".json") continue;
    std::ifstream in(file.path());
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, broken JSON comes back as a discarded value, which the next
    // lines report and skip so that the other fixtures still load. ASSERT_FALSE would not compile
    // here, as it returns without a value.
    auto json = platform::json::Json::parse(text.str(), nullptr, false);
    EXPECT_FALSE(json.is_discarded()) << file.path();
    if (json.is_discarded()) continue;
    Fixture fixture;
    fixture.name = file.path().stem().string();
    fixture.level = json.at("level").get<PacketGameLevelData>();
    fixture.maps = json.at("maps").get<std::vector<PacketGameMapData>>();
    fixtures.push_back(std::move(fixture));
  }
  // directory_iterator promises no order; sorting by name keeps runs and their failure output
  // alike on every machine.
  std::sort(fixtures.begin(), fixtures.end(),
            [](const Fixture& a, const Fixture& b) { return a.name < b.name; });
  return fixtures;
}

// Writes every row of a record back.
std::pair<PacketGameLevelData, std::vector<PacketGameMapData>> WriteRows(const MapData& record) {
  std::vector<PacketGameMapData> maps;
  for (int i = 0; i < record.SubMapCount(); ++i) {
    // Rows number their sub-boards from 1 while the list counts from 0, so listBoardData[0] is
    // written as number 1.
    maps.emplace_back(record.gid, i + 1, record.target, record.listBoardData[i]);
  }
  return {PacketGameLevelData(record), maps};
}

MapData ReadRows(const PacketGameLevelData& level, const std::vector<PacketGameMapData>& maps) {
  // Both tables have to be filled before the constructor runs, since it is given nothing but the
  // level id.
  MapData::ReceiveServerGameData({level});
  MapData::ReceiveServerMapData(maps);
  return MapData(level.gid);
}

using FixtureRoundTrip = testing::LevelTest;

TEST_F(FixtureRoundTrip, EveryFixtureWritesBackByteForByte) {
  auto fixtures = LoadFixtures();
  // Keeps an empty or half-filled fixture folder from passing with hardly anything compared.
  ASSERT_GE(fixtures.size(), 8u);
  for (const auto& fixture : fixtures) {
    SCOPED_TRACE(fixture.name);
    MapData record = ReadRows(fixture.level, fixture.maps);
    ASSERT_TRUE(record.IsFound());
    ASSERT_EQ(record.SubMapCount(), static_cast<int>(fixture.maps.size()));
    auto [level, maps] = WriteRows(record);
    EXPECT_EQ(level, fixture.level);
    // Has to stop the test on a mismatch, because the loop indexes both lists with the same i.
    ASSERT_EQ(maps.size(), fixture.maps.size());
    for (size_t i = 0; i < maps.size(); ++i) {
      // The board text and the drop field are compared on their own first, so a failure names the
      // field before the whole row is reported.
      EXPECT_EQ(maps[i].board_data, fixture.maps[i].board_data) << "sub-board " << i;
      EXPECT_EQ(maps[i].drop, fixture.maps[i].drop) << "sub-board " << i;
      EXPECT_EQ(maps[i], fixture.maps[i]) << "sub-board " << i;
    }
    MapData again = ReadRows(level, maps);
    EXPECT_EQ(again, record);
  }
  // The streamed part is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(logLines.empty()) << logLines.front();
}

TEST_F(FixtureRoundTrip, RowsSurviveTheirJsonForm) {
  for (const auto& fixture : LoadFixtures()) {
    SCOPED_TRACE(fixture.name);
    // Covers the rows alone, without MapData: a field missing from the JSON form would come back
    // with a different value here.
    EXPECT_EQ(platform::json::ParseRecord<PacketGameLevelData>(
                  platform::json::WriteRecord(fixture.level)),
              fixture.level);
    for (const auto& map : fixture.maps) {
      EXPECT_EQ(platform::json::ParseRecord<PacketGameMapData>(platform::json::WriteRecord(map)),
                map);
    }
  }
}

TEST_F(FixtureRoundTrip, PackedEpisodeLevelsLoadAndRoundTrip) {
  ASSERT_TRUE(LoadPackedLevelTables(SourceTableDir()));
  ASSERT_GE(MapData::LevelCount(), 10);
  // Copies of the tables as loaded, so the comparison below does not depend on what later calls do
  // to the static ones.
  auto levels = MapData::dicServerGameData;
  auto maps = MapData::dicArrayServerMapData;
  for (int gid = 1; gid <= 10; ++gid) {
    SCOPED_TRACE(gid);
    auto record = LoadLevelForPlay(gid);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(MapData::GetEpsidoeNoByLevel(record->gid), 1);
    auto [level, written] = WriteRows(*record);
    EXPECT_EQ(level, levels.at(gid));
    for (size_t i = 0; i < written.size(); ++i) EXPECT_EQ(written[i], *maps.at(gid).at(i));
    for (const auto& board : record->listBoardData) {
      int slots = 0;
      for (int x = 0; x < 9; ++x) {
        for (int y = 0; y < 9; ++y) slots += board.slots[x][y];
      }
      // At least 25 of the 81 cells have to be slots, and at least three drop weights have to be
      // above zero.
      EXPECT_GE(slots, 25);
      EXPECT_GE(std::count_if(board.dropBlockProb.begin(), board.dropBlockProb.end(),
                              [](int w) { return w > 0; }),
                3);
    }
  }
  EXPECT_EQ(MapData::MaxEpisode, 2);
  EXPECT_TRUE(logLines.empty()) << logLines.front();
}

// A packed row may list a cell's tokens in another order than the writer does: its board text
// comes back as the same cells, every other field as it was.
TEST_F(FixtureRoundTrip, EveryPackedLevelWritesBackTheRowsItWasReadFrom) {
  ASSERT_TRUE(LoadPackedLevelTables(SourceTableDir()));
  // ReadRows hands rows to the static tables inside the loop below, so looping over the tables
  // themselves could change them under the iterator. The copies also keep the original rows for
  // comparison.
  const auto levels = MapData::dicServerGameData;
  const auto maps = MapData::dicArrayServerMapData;
  ASSERT_GE(levels.size(), 45u);
  for (const auto& [gid, row] : levels) {
    SCOPED_TRACE(gid);
    std::vector<PacketGameMapData> rows;
    for (const auto& map : maps.at(gid)) {
      // Entries may be empty, so this has to stand before the dereference.
      ASSERT_TRUE(map.has_value());
      rows.push_back(*map);
    }
    const MapData record = ReadRows(row, rows);
    ASSERT_TRUE(record.IsFound());
    auto [level, written] = WriteRows(record);
    EXPECT_EQ(level, row);
    ASSERT_EQ(written.size(), rows.size());
    for (size_t i = 0; i < written.size(); ++i) {
      // Takes over the source's board text so that the comparison covers just the remaining
      // fields. The cells are checked below, where the written rows must read back into an equal
      // record.
      PacketGameMapData sameBoardText = written[i];
      sameBoardText.board_data = rows[i].board_data;
      EXPECT_EQ(sameBoardText, rows[i]) << "sub-board " << i;
    }
    EXPECT_EQ(ReadRows(level, written), record);
    // Once the writer has put the tokens in its own order, a further read and write must not move
    // them again.
    EXPECT_EQ(WriteRows(ReadRows(level, written)).second, written);
  }
  EXPECT_TRUE(logLines.empty()) << logLines.front();
}

}  // namespace
}  // namespace plumvale
