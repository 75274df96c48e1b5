// The game tables against a real plumvale-server: what a start fetches, what it caches and what
// it falls back to.
#include <gtest/gtest.h>

#include <fstream>

#include "core/crypto/data_encryption.h"
#include "core/net/local_data_manager.h"
#include "platform/files/files.h"
#include "server_session.h"
#include "support/self_play.h"

namespace {

using nettest::GameRun;
using plumvale::GameDataLoadManager;
using plumvale::LocalDataManager;
using plumvale::MapData;
using plumvale::ServerDataTable;

const char* const TABLE_FILES[] = {"TableVersion.txt", "SpecCoin.txt", "Option.txt",
                                   "LevelData.txt", "MapData.txt"};

// The levels of the packed level table, which the server is seeded with.
int PackedLevelCount() { return static_cast<int>(plumvale::test::PackedLevelIds().size()); }

std::string ReadFile(const std::filesystem::path& p) {
  return platform::Files::ReadText(p).value_or("");
}

class GameTablesTest : public ::testing::Test {
 protected:
  nettest::TempFolder folder;
  std::filesystem::path data = folder.path() / "data";
  nettest::RealServer real{folder.path() / "server.sqlite"};
  nettest::RecordingProxy proxy{real.server.Port()};

  std::map<std::string, std::string> CacheFiles() {
    std::map<std::string, std::string> out;
    for (const char* name : TABLE_FILES) out[name] = ReadFile(data / name);
    return out;
  }
};

TEST_F(GameTablesTest, FirstStartFetchesAllSecondNothingAndABumpOnlyItsTable) {
  {
    GameRun run(data, proxy.BaseUrl());
    ASSERT_TRUE(run.CheckTables());
  }
  EXPECT_EQ(proxy.TableRequests(), (std::vector<std::string>{"\"coin,option,game,map\""}));
  for (const auto& [name, text] : CacheFiles()) {
    ASSERT_FALSE(text.empty()) << name;
    // Encrypted: no JSON on disk, and it decrypts to JSON.
    EXPECT_EQ(text.find('{'), std::string::npos) << name;
    auto plain = quillon::DataEncryption::DecryptString(text);
    ASSERT_TRUE(plain.ok()) << name;
    EXPECT_TRUE(platform::json::ParseJson(plain.text).has_value()) << name;
  }
  const auto firstCache = CacheFiles();

  proxy.Clear();
  {
    GameRun run(data, proxy.BaseUrl());
    ASSERT_TRUE(run.CheckTables());
    EXPECT_EQ(MapData::LevelCount(), PackedLevelCount());  // read back from the cache
  }
  EXPECT_TRUE(proxy.TableRequests().empty());
  EXPECT_EQ(CacheFiles(), firstCache);

  real.storage.BumpTableVersion("option");
  proxy.Clear();
  {
    GameRun run(data, proxy.BaseUrl());
    ASSERT_TRUE(run.CheckTables());
  }
  EXPECT_EQ(proxy.TableRequests(), (std::vector<std::string>{"\"option\""}));
  const auto third = CacheFiles();
  EXPECT_EQ(third.at("LevelData.txt"), firstCache.at("LevelData.txt"));
  EXPECT_NE(third.at("TableVersion.txt"), firstCache.at("TableVersion.txt"));
}

TEST_F(GameTablesTest, ADownloadCutShortLeavesTheOldCacheWholeAndIsAskedAgain) {
  {
    GameRun run(data, proxy.BaseUrl());
    ASSERT_TRUE(run.CheckTables());
  }
  const auto before = CacheFiles();
  real.storage.BumpTableVersion("game");
  proxy.cutTables = true;
  {
    GameRun run(data, proxy.BaseUrl());
    ASSERT_TRUE(run.CheckTables());
  }
  EXPECT_EQ(CacheFiles(), before);
  proxy.cutTables = false;
  proxy.Clear();
  {
    // Offline next time: the old cache serves every level.
    GameRun run(data, proxy.BaseUrl(), /*online=*/false);
    ServerDataTable::Instance().LoadTableFromLocalFile();
    EXPECT_EQ(MapData::LevelCount(), PackedLevelCount());
  }
  {
    GameRun run(data, proxy.BaseUrl());
    ASSERT_TRUE(run.CheckTables());
  }
  EXPECT_EQ(proxy.TableRequests(), (std::vector<std::string>{"\"game\""}));
}

TEST_F(GameTablesTest, OfflineStartUsesTheCacheAndWithoutOneThePackedCopies) {
  {
    GameRun run(data, proxy.BaseUrl(), /*online=*/false);
    ASSERT_TRUE(run.CheckTables());
    ServerDataTable::Instance().LoadTableFromLocalFile();
    EXPECT_EQ(MapData::LevelCount(), PackedLevelCount());
    EXPECT_EQ(ServerDataTable::Instance().m_dicTableCoin.size(), 5u);
  }
  for (const char* name : TABLE_FILES) EXPECT_FALSE(std::filesystem::exists(data / name)) << name;
  EXPECT_TRUE(proxy.TableRequests().empty());

  // A server that says the level table holds one level: cached, then read offline.
  real.storage.SaveLevelRow({{"gid", 1}, {"map_count", 1}, {"move_count", 7}, {"ab_test", "a"}});
  {
    GameRun run(data, proxy.BaseUrl());
    ASSERT_TRUE(run.CheckTables());
  }
  {
    GameRun run(data, proxy.BaseUrl(), false);
    ServerDataTable::Instance().LoadTableFromLocalFile();
    ASSERT_TRUE(MapData::dicServerGameData.count(1));
    EXPECT_EQ(MapData::dicServerGameData.at(1).move_count, 7);
  }
}

// Cache files that do not serve are deleted, the packed copy serves, and the next check fetches.
TEST_F(GameTablesTest, BrokenCacheFilesAreDeletedAndFetchedAgain) {
  struct Case {
    const char* what;
    std::string content;  // nullopt-like: "<missing>" removes the file
  };
  const Case cases[] = {{"missing", "<missing>"},
                        {"empty", ""},
                        {"bad padding", "AAAAAAAAAAAAAAAAAAAAAA=="},
                        {"not Base64", "%%%% not base64 %%%%"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(data);
    {
      GameRun run(data, proxy.BaseUrl());
      ASSERT_TRUE(run.CheckTables());
    }
    if (std::string(c.content) == "<missing>") {
      std::filesystem::remove(data / "MapData.txt");
    } else {
      std::ofstream(data / "MapData.txt") << c.content;
    }
    proxy.Clear();
    {
      GameRun run(data, proxy.BaseUrl());
      ServerDataTable::Instance().LoadTableFromLocalFile();
      EXPECT_FALSE(MapData::dicArrayServerMapData.empty());  // the packed copy
      EXPECT_FALSE(std::filesystem::exists(data / "MapData.txt"));
      ASSERT_TRUE(run.CheckTables());
    }
    EXPECT_EQ(proxy.TableRequests(), (std::vector<std::string>{"\"map\""}));
    EXPECT_TRUE(quillon::DataEncryption::DecryptString(ReadFile(data / "MapData.txt")).ok());
  }
}

TEST_F(GameTablesTest, LevelNoticesReachTheServer) {
  GameRun run(data, proxy.BaseUrl());
  plumvale::NetRequestLevelClearRateLog::RequestLevelStart(12);
  plumvale::NetRequestLevelClearRateLog::RequestLevelClear(12);
  ASSERT_TRUE(run.StepUntil([&] {
    return real.storage.CountEvents("game_start", 12) == 1 &&
           real.storage.CountEvents("game_end", 12) == 1 &&
           plumvale::NetworkManager::Instance().PendingCount() == 0;
  }));
  // Level notices carry no secret and register no device: only the commands of the device's
  // own data do.
  EXPECT_EQ(real.storage.DeviceCount(), 0);
}

}  // namespace
