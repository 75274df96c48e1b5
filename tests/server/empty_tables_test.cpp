// An empty level or map table would empty the game's levels and its cache, leaving a player
// nothing to play: the server never serves one, and refuses (with a log line) seeding and editor
// saves that would leave either table empty, keeping the last good one.
#include "platform/files/files.h"
#include "server_backends.h"
#include "support/log_capture.h"

namespace servertest {
namespace {

using plumvale::MapData;
using plumvale::server::ServerStorage;

class EmptyTablesTest : public BackendTest {};

TEST_P(EmptyTablesTest, AServerWithoutLevelsLeavesTheGamesLevelsAsTheyWere) {
  const auto data = folder_.path() / "data";
  auto readCache = [&](const char* name) {
    return platform::Files::ReadText(data / name).value_or("");
  };
  {
    auto good = Serve();
    nettest::GameRun run(data, good.server->BaseUrl());
    ASSERT_TRUE(run.CheckTables());
  }
  const std::string levels = readCache("LevelData.txt");
  const std::string maps = readCache("MapData.txt");
  ASSERT_FALSE(levels.empty());
  // A server whose database lost its tables, after a table change.
  auto empty = Serve(Options(), {}, false);
  empty.storage->BumpTableVersion("game");
  empty.storage->BumpTableVersion("map");
  auto table =
      Post(empty.server->Port(), "game_data", "device_id=d&patch=0&data_info=%22game,map%22");
  ASSERT_TRUE(table);
  EXPECT_FALSE(Body(table).contains("m_SPEC_GAME"));
  EXPECT_FALSE(Body(table).contains("m_SPEC_MAP"));

  nettest::GameRun run(data, empty.server->BaseUrl());
  ASSERT_TRUE(run.CheckTables());
  EXPECT_GT(MapData::LevelCount(), 0);
  EXPECT_EQ(readCache("LevelData.txt"), levels);
  EXPECT_EQ(readCache("MapData.txt"), maps);
}

TEST_P(EmptyTablesTest, WritesThatWouldEmptyATableAreRefusedAndTheTableKept) {
  auto s = Serve();
  const auto levelsBefore = s.storage->LevelRows(std::nullopt);
  const auto mapsBefore = s.storage->MapRows(std::nullopt);
  // An editor save that clears every level's boards and writes none.
  const std::string chain = "&access_token=editor-secret&save_chain=wipe";
  int step = 0;
  for (const auto& level : levelsBefore) {
    ++step;
    const bool end = step == static_cast<int>(levelsBefore.size());
    auto r = Post(s.server->Port(), "save_map",
                  "gid=" + std::to_string(level.at("gid").get<int>()) + "&mid=999999&del=1" +
                      chain + "&chain_step=" + std::to_string(step) + (end ? "&chain_end=1" : ""));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, end ? 409 : 200);
  }
  EXPECT_EQ(s.storage->MapRows(std::nullopt), mapsBefore);
  // The same, one write at a time: the last boards of the table stay.
  using Kind = ServerStorage::EditorWrite::Kind;
  std::vector<ServerStorage::EditorWrite> clears;
  for (const auto& level : levelsBefore) clears.push_back({Kind::ClearMaps, {}, level.at("gid")});
  EXPECT_THROW(s.storage->ApplyEditorWrites(clears), plumvale::server::EmptyTableRefused);
  EXPECT_EQ(s.storage->MapRows(std::nullopt), mapsBefore);
  EXPECT_EQ(s.storage->LevelRows(std::nullopt), levelsBefore);
}

TEST_P(EmptyTablesTest, SeedingWithoutLevelsIsRefusedWithALogLine) {
  plumvale::test::LogCapture log;
  auto storage = Open(NewDatabase());
  const nettest::TempFolder tables;
  EXPECT_FALSE(plumvale::server::SeedFromTableDir(*storage, tables.path().string()));
  EXPECT_TRUE(storage->Empty());
  EXPECT_TRUE(log.Contains("holds no level or no map rows"));
  EXPECT_FALSE(storage->Seed(nlohmann::json::array(), nlohmann::json::array({{{"gid", 1}}}),
                             nlohmann::json::array(), nlohmann::json::array()));
  EXPECT_TRUE(storage->Empty());
}

PLUMVALE_ON_BOTH_BACKENDS(EmptyTablesTest);

}  // namespace
}  // namespace servertest
