// Which tables a version reply asks for, and what the new-levels notice waits on.
#include <gtest/gtest.h>

#include "core/net/local_data_manager.h"
#include "server_session.h"

namespace {

using plumvale::GameDataLoadManager;
using plumvale::PacketDataTableVersion;
using plumvale::ResPacketCheckTableVersion;

// Builds a version reply by hand. Entries keep the order of list and are numbered from 1; the
// order matters, as the requested names come out in it.
ResPacketCheckTableVersion Versions(std::vector<std::pair<std::string, int>> list) {
  ResPacketCheckTableVersion r;
  r.m_DATA_VERSION.emplace();
  int seq = 1;
  for (auto& [name, v] : list) r.m_DATA_VERSION->push_back({seq++, name, v});
  return r;
}

TEST(TableDecisions, DataInfoNamesWhatChangedOrIsMissing) {
  nettest::TempFolder folder;
  // Offline and without a server address: the run is here for its data folder, in which the cache
  // files are looked up.
  nettest::GameRun run(folder.path(), "", false);
  // Cache files present for coin and game only.
  for (const char* f : {"SpecCoin.txt", "LevelData.txt"})
    plumvale::LocalDataManager::SaveFile(false, f, "[]");
  // quest is in no expected string, even with nothing cached: a name the game does not load is
  // passed over.
  const auto server = Versions({{"coin", 3}, {"option", 2}, {"game", 5}, {"map", 1}, {"quest", 1}});
  struct Case {
    const char* what;
    std::optional<ResPacketCheckTableVersion> cached;
    bool reloadAll;
    std::string expected;
  };
  // A table is asked for when its cached version is lower or absent, or its file is missing. With
  // equal versions, option and map are still named because only coin and game have files; coin at
  // 9 against 3 is left alone.
  const Case cases[] = {
      {"no cached list", std::nullopt, false, "\"coin,option,game,map\""},
      {"equal versions, files for coin and game",
       Versions({{"coin", 3}, {"option", 2}, {"game", 5}, {"map", 1}}), false, "\"option,map\""},
      {"older coin", Versions({{"coin", 2}, {"game", 5}}), false, "\"coin,option,map\""},
      {"cached higher than server", Versions({{"coin", 9}, {"game", 9}}), false, "\"option,map\""},
      {"reload everything", Versions({{"coin", 3}, {"game", 5}}), true, "\"coin,option,game,map\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(GameDataLoadManager::RequestedTables(server, c.cached, c.reloadAll), c.expected);
  }
  // Nothing to fetch gives an empty string, not a pair of quotes with nothing between them.
  EXPECT_EQ(GameDataLoadManager::RequestedTables(Versions({{"coin", 3}, {"game", 5}}),
                                                 Versions({{"coin", 3}, {"game", 5}}), false),
            "");
  EXPECT_EQ(std::string("\"coin,map\"").size(), 10u);
}

TEST(TableDecisions, NewLevelsNoticeThresholds) {
  struct Case {
    int level;
    bool allCleared;
    bool notice;
    int levelAfter;
  };
  // The notice starts 20 levels below the old limit of 1400: 1380 gets it, 1379 does not. A player
  // who had cleared everything moves on from 1400 to 1401, now that more levels exist.
  const Case cases[] = {
      {1380, false, true, 1380}, {1379, false, false, 1379}, {1400, true, true, 1401}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    nettest::TempFolder folder;
    nettest::GameRun run(folder.path(), "", false);
    auto& profile = plumvale::PlayerDataManager::Instance();
    // Set after the run is built, because its constructor loads the profile and would overwrite
    // these values.
    profile.CurrentLevelNo = c.level;
    profile.AllLevelCleared = c.allCleared;
    plumvale::ServerDataTable::MAX_LEVEL = 1400;
    plumvale::ResPacketLoadGameTable reply;
    reply.m_SPEC_OPTION = std::vector<plumvale::PacketDataOption>{{"MAX_LEVEL", "1450"}};
    auto& loader = GameDataLoadManager::Instance();
    // The reply handler is called directly, so no request is sent. It has to judge the player by
    // the limit of 1400 and also leave the new 1450 behind.
    loader.WaitNetworkLoadSpecCommonTable(&reply);
    EXPECT_EQ(plumvale::ServerDataTable::MAX_LEVEL, 1450);
    EXPECT_EQ(loader.waitOpenPopupNewLevel, c.notice);
    EXPECT_EQ(profile.CurrentLevelNo, c.levelAfter);
    EXPECT_FALSE(profile.AllLevelCleared);
  }
}

}  // namespace
