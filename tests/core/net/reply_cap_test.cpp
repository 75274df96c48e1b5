// The request layer reads a reply only up to its cap (setting "server.max_reply_bytes"): a
// table reply far beyond what a server sends is refused, and the game goes on with its cached
// tables, byte for byte as they were.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/files/files.h"
#include "server_session.h"
#include "support/build_features.h"
#include "support/log_capture.h"

namespace {

using nettest::GameRun;
using plumvale::MapData;

class ReplyCapTest : public ::testing::Test {
 protected:
  void TearDown() override { unsetenv("PLUMVALE_SERVER_MAX_REPLY_BYTES"); }
  std::string Cache(const char* name) {
    return platform::Files::ReadText(data / name).value_or("");
  }
  nettest::TempFolder folder;
  std::filesystem::path data = folder.path() / "data";
  nettest::RealServer real{folder.path() / "server.sqlite"};
};

TEST_F(ReplyCapTest, ATableReplyOverTheCapLeavesTheCacheAsItWas) {
  {
    GameRun run(data, real.server.BaseUrl());
    ASSERT_TRUE(run.CheckTables());
  }
  const std::string levels = Cache("LevelData.txt");
  const std::string versions = Cache("TableVersion.txt");
  ASSERT_FALSE(levels.empty());
  const int count = MapData::LevelCount();
  // A level row of half a megabyte makes the level table's reply too long for a cap of 256 KB.
  nlohmann::json big = real.storage.LevelRows(1).at(0);
  big["gid"] = 46;
  big["collect_data"] = std::string(512 * 1024, 'N');
  real.storage.SaveLevelRow(big);
  setenv("PLUMVALE_SERVER_MAX_REPLY_BYTES", "262144", 1);
  {
    plumvale::test::LogCapture log;
    GameRun run(data, real.server.BaseUrl());
    ASSERT_TRUE(run.CheckTables());
    // The request layer's log line is a development aid.
    if (plumvale::test::DEVELOPMENT_BUILD) {
      EXPECT_TRUE(log.Contains("reply longer than 262144 bytes"));
    }
    EXPECT_EQ(MapData::LevelCount(), count);
  }
  EXPECT_EQ(Cache("LevelData.txt"), levels);
  EXPECT_EQ(Cache("TableVersion.txt"), versions);
  // Under the default cap the same table comes in.
  unsetenv("PLUMVALE_SERVER_MAX_REPLY_BYTES");
  GameRun run(data, real.server.BaseUrl());
  ASSERT_TRUE(run.CheckTables());
  EXPECT_EQ(MapData::LevelCount(), count + 1);
  EXPECT_NE(Cache("LevelData.txt"), levels);
}

}  // namespace
