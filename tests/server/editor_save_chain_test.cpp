// plumvale-server holds the numbered writes of one editor save (save_chain, chain_step) in its
// database until the last one (chain_end 1), then applies them in one transaction: a save that
// stops half-way, whose start the server does not hold, whose steps come out of order or whose
// writes fail to apply leaves the levels as they were, and a restart in the middle loses nothing.
#include <gtest/gtest.h>

#include <string>

#include "server_backends.h"

namespace servertest {
namespace {

using plumvale::server::ServerStorage;

// One editor write as its form fields: the token, and its place in a chain (none: step 0).
std::string Write(const std::string& chain, int step, const std::string& fields, bool end = false,
                  const std::string& token = "editor-secret") {
  std::string form = fields;
  if (!token.empty()) form += "&access_token=" + token;
  if (!chain.empty()) form += "&save_chain=" + chain + "&chain_step=" + std::to_string(step);
  if (end) form += "&chain_end=1";
  return form;
}

class EditorSaveChainTest : public BackendTest {
 protected:
  int Status(const Served& s, const char* command, const std::string& form) {
    auto r = Post(s.server->Port(), std::string(command) + "?is_mobile=m", form);
    return r ? r->status : 0;
  }
  static int Moves(const Served& s, int gid) {
    return s.storage->LevelRows(gid).at(0).at("move_count");
  }
};

TEST_P(EditorSaveChainTest, TheWritesOfASaveApplyTogetherWithItsLastOne) {
  auto s = Serve();
  const auto mapsBefore = s.storage->MapRows(1);
  ASSERT_FALSE(mapsBefore.empty());
  const int moves = Moves(s, 1);
  ASSERT_NE(moves, 44);

  EXPECT_EQ(Status(s, "save_game", Write("a", 1, "gid=1&move_count=44")), 200);
  EXPECT_EQ(Status(s, "save_map", Write("a", 2, "gid=1&mid=999999&del=1")), 200);
  EXPECT_EQ(Status(s, "save_map", Write("a", 3, "gid=1&mid=0&board_data=B1")), 200);
  // Nothing shows before the save's last write.
  EXPECT_EQ(Moves(s, 1), moves);
  EXPECT_EQ(s.storage->MapRows(1), mapsBefore);
  EXPECT_EQ(s.storage->PendingChains(), 1);
  // Another save meanwhile is a chain of its own.
  EXPECT_EQ(Status(s, "save_game", Write("b", 1, "gid=2&move_count=9", true)), 200);
  EXPECT_EQ(Moves(s, 2), 9);
  EXPECT_EQ(Moves(s, 1), moves);

  EXPECT_EQ(Status(s, "save_map", Write("a", 4, "gid=1&mid=0&board_data=B2", true)), 200);
  EXPECT_EQ(Moves(s, 1), 44);
  const auto maps = s.storage->MapRows(1);
  ASSERT_EQ(maps.size(), 2u);  // cleared, then two new boards
  EXPECT_EQ(maps[0].at("mid"), 1);
  EXPECT_EQ(maps[0].at("board_data"), "B1");
  EXPECT_EQ(maps[1].at("mid"), 2);
  EXPECT_EQ(s.storage->PendingChains(), 0);
  // A chain that never ends is never applied; its end must come from the same save.
  Status(s, "save_game", Write("c", 1, "gid=1&move_count=1"));
  EXPECT_EQ(Status(s, "save_map", Write("d", 2, "gid=3&mid=1", true)), 409);
  EXPECT_EQ(Moves(s, 1), 44);
}

// The server restarts between two writes of a save: the save goes on where it was.
TEST_P(EditorSaveChainTest, ASaveGoesOnAcrossARestartOfTheServer) {
  auto first = Serve();
  EXPECT_EQ(Status(first, "save_game", Write("r", 1, "gid=46&move_count=31&map_count=2")), 200);
  EXPECT_EQ(Status(first, "save_map", Write("r", 2, "gid=46&mid=0&board_data=R1")), 200);
  first.server->Stop();
  auto again = Serve(Options(), first.where, false);
  EXPECT_EQ(Status(again, "save_map", Write("r", 3, "gid=46&mid=0&board_data=R2", true)), 200);
  ASSERT_EQ(again.storage->LevelRows(46).size(), 1u);
  EXPECT_EQ(Moves(again, 46), 31);
  const auto maps = again.storage->MapRows(46);
  ASSERT_EQ(maps.size(), 2u);
  EXPECT_EQ(maps[0].at("board_data"), "R1");
  EXPECT_EQ(maps[1].at("board_data"), "R2");
}

// The rest of a save reaches a server that does not hold its start (another database, a chain
// past its expiry, steps out of order): every write is refused and nothing of the save is
// stored, not even for a level that is new.
TEST_P(EditorSaveChainTest, ASaveWhoseStartTheServerDoesNotHoldStoresNothing) {
  auto s = Serve();
  const auto mapsBefore = s.storage->MapRows(std::nullopt);
  struct Case {
    const char* name;
    std::vector<std::pair<int, std::string>> sent;  // step, fields, before the end
    int endStep;
  };
  const Case cases[] = {
      {"its first write never arrived", {{2, "gid=48&mid=0&board_data=X"}}, 3},
      {"a step is missing", {{1, "gid=48&move_count=3"}, {3, "gid=48&mid=0"}}, 4},
      {"a step comes twice", {{1, "gid=48&move_count=3"}, {1, "gid=48&move_count=3"}}, 2},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string chain = "lost" + std::to_string(++n);
    for (const auto& [step, fields] : c.sent) {
      const char* command =
          fields.find("board_data") != std::string::npos || fields.find("mid=") != std::string::npos
              ? "save_map"
              : "save_game";
      Status(s, command, Write(chain, step, fields));
    }
    EXPECT_EQ(Status(s, "save_map", Write(chain, c.endStep, "gid=48&mid=0&board_data=E", true)),
              409);
    EXPECT_TRUE(s.storage->LevelRows(48).empty());
    EXPECT_EQ(s.storage->MapRows(std::nullopt), mapsBefore);
  }
  // A chain idle past its expiry is gone too.
  std::int64_t now = 1'900'000'000;
  auto clock = s.storage->clock.Replace([&now] { return now; });
  EXPECT_EQ(Status(s, "save_game", Write("idle", 1, "gid=48&move_count=3")), 200);
  now += s.storage->Limits().chainExpirySeconds + 1;
  EXPECT_EQ(Status(s, "save_map", Write("idle", 2, "gid=48&mid=0&board_data=E", true)), 409);
  EXPECT_TRUE(s.storage->LevelRows(48).empty());
  EXPECT_EQ(s.storage->PendingChains(), 0);
}

// Someone without the editor token who knows a chain's id sends writes with it: they are
// refused and touch nothing, and the designer's save goes through whole.
TEST_P(EditorSaveChainTest, OnlyWritesWithTheEditorTokenTouchAChain) {
  auto s = Serve();
  EXPECT_EQ(Status(s, "save_game", Write("mine", 1, "gid=1&move_count=27")), 200);
  for (const std::string token : {"", "wrong"}) {
    SCOPED_TRACE(token);
    EXPECT_EQ(Status(s, "save_map", Write("mine", 2, "gid=1&mid=1&board_data=junk", false, token)),
              403);
    EXPECT_EQ(Status(s, "save_map", Write("mine", 2, "gid=1&mid=1&board_data=junk", true, token)),
              403);
  }
  EXPECT_EQ(Status(s, "save_map", Write("mine", 2, "gid=1&mid=1&board_data=M", true)), 200);
  EXPECT_EQ(Moves(s, 1), 27);
  EXPECT_EQ(s.storage->MapRows(1).at(0).at("board_data"), "M");
  // A write the token holder got wrong does end the save: nothing of it is stored.
  EXPECT_EQ(Status(s, "save_game", Write("bad", 1, "gid=1&move_count=2")), 200);
  EXPECT_EQ(Status(s, "save_map", Write("bad", 2, "gid=0&mid=1")), 400);
  EXPECT_EQ(Status(s, "save_map", Write("bad", 3, "gid=1&mid=1", true)), 409);
  EXPECT_EQ(Moves(s, 1), 27);
}

TEST_P(EditorSaveChainTest, WritesThatFailToApplyLeaveTheLevelAsItWas) {
  auto s = Serve();
  const auto levelBefore = s.storage->LevelRows(1);
  const auto mapsBefore = s.storage->MapRows(1);
  nlohmann::json level = levelBefore.at(0);
  level["move_count"] = 5;
  nlohmann::json broken = mapsBefore.at(0);
  broken["board_data"] = "\xff\xfe";  // not UTF-8: the row cannot be stored
  using Kind = ServerStorage::EditorWrite::Kind;
  EXPECT_ANY_THROW(s.storage->ApplyEditorWrites(
      {{Kind::LevelRow, level, 1}, {Kind::ClearMaps, {}, 1}, {Kind::MapRow, broken, 1}}));
  EXPECT_EQ(s.storage->LevelRows(1), levelBefore);
  EXPECT_EQ(s.storage->MapRows(1), mapsBefore);
  // The storage takes the next save as usual.
  s.storage->ApplyEditorWrites({{Kind::LevelRow, level, 1}});
  EXPECT_EQ(Moves(s, 1), 5);
}

PLUMVALE_ON_BOTH_BACKENDS(EditorSaveChainTest);

}  // namespace
}  // namespace servertest
