// Two editors on one level: every editor save raises the level's revision, the editor's load
// says which revision it saw, and a save made over a revision the level no longer has is refused
// whole (412), so the server never holds half of one designer's level and half of the other's.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "server_backends.h"

namespace servertest {
namespace {

using plumvale::server::ServerStorage;

class LevelRevisionsTest : public BackendTest {
 protected:
  static int Status(const Served& s, const std::string& command, const std::string& form) {
    auto r = Post(s.server->Port(), command + "?is_mobile=m", form + "&access_token=editor-secret");
    return r ? r->status : 0;
  }
  // The revision the editor's load of one level reports (-1: none).
  static int Revision(const Served& s, int gid) {
    const auto body =
        Body(Post(s.server->Port(), "load_game?is_mobile=m", "gid=" + std::to_string(gid)));
    if (!body.contains("revisions") || body["revisions"].size() != 1) return -1;
    EXPECT_EQ(body["revisions"][0]["gid"], gid);
    return body["revisions"][0]["revision"];
  }
  // A whole save of level gid as the editor sends it: its row, the clear, its boards by number.
  static int Save(const Served& s, const std::string& chain, int gid, int base, int moves,
                  const std::vector<std::string>& boards) {
    const std::string g = "gid=" + std::to_string(gid);
    const std::string at = "&save_chain=" + chain + "&chain_step=";
    std::string row =
        g + "&move_count=" + std::to_string(moves) + "&map_count=" + std::to_string(boards.size());
    if (base >= 0) row += "&base_revision=" + std::to_string(base);
    int last = Status(s, "save_game", row + at + "1");
    if (last != 200) return last;
    last = Status(s, "save_map", g + "&mid=999999&del=1" + at + "2");
    for (std::size_t i = 0; i < boards.size() && last == 200; ++i) {
      last = Status(s, "save_map",
                    g + "&mid=" + std::to_string(i + 1) + "&board_data=" + boards[i] + at +
                        std::to_string(i + 3) + (i + 1 == boards.size() ? "&chain_end=1" : ""));
    }
    return last;
  }
  static std::vector<std::string> Boards(const Served& s, int gid) {
    std::vector<std::string> out;
    for (const auto& row : s.storage->MapRows(gid))
      out.push_back(std::to_string(row.at("mid").get<int>()) + ":" +
                    row.at("board_data").get<std::string>());
    return out;
  }
};

TEST_P(LevelRevisionsTest, ASaveOverALevelThatChangedSinceItWasLoadedIsRefusedWhole) {
  auto s = Serve();
  // Both designers load level 3 as the seed left it.
  ASSERT_EQ(Revision(s, 3), 0);
  const auto whole = Body(Post(s.server->Port(), "load_game?is_mobile=m", ""));
  ASSERT_EQ(whole["revisions"].size(), whole["game"].size());

  // The first adds a board and saves: the level is theirs, at revision 1.
  EXPECT_EQ(Save(s, "first", 3, 0, 21, {"A1", "A2", "A3"}), 200);
  EXPECT_EQ(Revision(s, 3), 1);
  const std::vector<std::string> theirs = {"1:A1", "2:A2", "3:A3"};
  EXPECT_EQ(Boards(s, 3), theirs);

  // The second saved over what they loaded, revision 0: nothing of it is stored, at any size.
  for (const auto& boards :
       {std::vector<std::string>{"B1", "B2", "B3"}, std::vector<std::string>{"B1"},
        std::vector<std::string>{"B1", "B2", "B3", "B4"}}) {
    SCOPED_TRACE(boards.size());
    EXPECT_EQ(Save(s, "second" + std::to_string(boards.size()), 3, 0, 33, boards),
              plumvale::server::LEVEL_CHANGED_STATUS);
    EXPECT_EQ(s.storage->LevelRows(3).at(0).at("move_count"), 21);
    EXPECT_EQ(s.storage->LevelRows(3).at(0).at("map_count"), 3);
    EXPECT_EQ(Boards(s, 3), theirs);
    EXPECT_EQ(Revision(s, 3), 1);
  }
  EXPECT_EQ(s.storage->PendingChains(), 0);

  // Saved again over what the server now holds, it wins whole.
  EXPECT_EQ(Save(s, "again", 3, 1, 33, {"B1", "B2"}), 200);
  EXPECT_EQ(Boards(s, 3), (std::vector<std::string>{"1:B1", "2:B2"}));
  EXPECT_EQ(s.storage->LevelRows(3).at(0).at("move_count"), 33);
  EXPECT_EQ(Revision(s, 3), 2);

  // A single write outside a chain is held to its revision too; one that names none (an editor
  // that loaded none) is taken as it comes.
  EXPECT_EQ(Status(s, "save_game", "gid=3&move_count=9&map_count=2&base_revision=1"),
            plumvale::server::LEVEL_CHANGED_STATUS);
  EXPECT_EQ(s.storage->LevelRows(3).at(0).at("move_count"), 33);
  EXPECT_EQ(Status(s, "save_game", "gid=3&move_count=9&map_count=2"), 200);
  EXPECT_EQ(s.storage->LevelRows(3).at(0).at("move_count"), 9);
  EXPECT_EQ(Revision(s, 3), 3);
}

TEST_P(LevelRevisionsTest, EachSaveRaisesTheRevisionOfEveryLevelItWritesOnce) {
  auto s = Serve();
  using Kind = ServerStorage::EditorWrite::Kind;
  const auto row = [&](int gid) { return s.storage->LevelRows(gid).at(0); };
  const auto board = [&](int gid) { return s.storage->MapRows(gid).at(0); };
  struct Case {
    const char* name;
    std::vector<ServerStorage::EditorWrite> writes;
    int level4, level5;  // the revisions after it
  };
  const Case cases[] = {
      {"a row, a clear and two boards of level 4",
       {{Kind::LevelRow, row(4), 4},
        {Kind::ClearMaps, {}, 4},
        {Kind::MapRow, board(4), 4},
        {Kind::MapRow, board(4), 4}},
       1,
       0},
      {"a board of level 5", {{Kind::MapRow, board(5), 5}}, 1, 1},
      {"one save over both", {{Kind::LevelRow, row(4), 4}, {Kind::LevelRow, row(5), 5}}, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s.storage->ApplyEditorWrites(c.writes);
    EXPECT_EQ(Revision(s, 4), c.level4);
    EXPECT_EQ(Revision(s, 5), c.level5);
  }
  // A board saved on its own (mid 0 appends) raises it as well.
  EXPECT_EQ(Status(s, "save_map", "gid=5&mid=0&board_data=X"), 200);
  EXPECT_EQ(Revision(s, 5), 3);
  // A save refused for its revision raises nothing.
  auto stale = row(4);
  EXPECT_THROW(s.storage->ApplyEditorWrites({{Kind::LevelRow, stale, 4, 0}}),
               plumvale::server::LevelChanged);
  EXPECT_EQ(Revision(s, 4), 2);
}

// A database of the earlier server holds a save under way, its held writes without a revision:
// the upgrade keeps them, and the save's end applies it as it stands.
TEST_P(LevelRevisionsTest, ASaveUnderWayInAnEarlierDatabaseIsFinishedAfterTheUpgrade) {
  const std::string where = NewDatabase();
  {
    auto db = plumvale::server::SqlDatabase::Open(where, 1);
    auto c = db->Acquire();
    c->ExecScript(
        "CREATE TABLE save_chains(chain_id TEXT PRIMARY KEY, steps INTEGER NOT NULL, touched "
        "BIGINT NOT NULL);"
        "CREATE TABLE save_chain_writes(chain_id TEXT NOT NULL, step INTEGER NOT NULL, kind "
        "INTEGER NOT NULL, gid INTEGER NOT NULL, row TEXT NOT NULL, PRIMARY KEY(chain_id, "
        "step));");
    c->Exec("INSERT INTO save_chains(chain_id, steps, touched) VALUES ('old', 1, ?)",
            {static_cast<std::int64_t>(std::time(nullptr))});
    c->Exec(
        "INSERT INTO save_chain_writes(chain_id, step, kind, gid, row) VALUES ('old', 1, 0, 6, "
        "?)",
        {std::string(R"({"gid":6,"map_count":1,"move_count":17})")});
  }
  auto s = Serve(Options(), where);
  EXPECT_EQ(s.storage->PendingChains(), 1);
  EXPECT_EQ(
      Status(s, "save_map", "gid=6&mid=1&board_data=OLD&save_chain=old&chain_step=2&chain_end=1"),
      200);
  EXPECT_EQ(s.storage->LevelRows(6).at(0).at("move_count"), 17);
  EXPECT_EQ(Boards(s, 6).front(), "1:OLD");
  EXPECT_EQ(Revision(s, 6), 1);
}

PLUMVALE_ON_BOTH_BACKENDS(LevelRevisionsTest);

}  // namespace
}  // namespace servertest
