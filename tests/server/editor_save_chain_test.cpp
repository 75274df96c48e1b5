// plumvale-server holds the writes of one editor save (save_chain) until its last write
// (chain_end 1), then applies them in one transaction: a save that stops half-way, or whose
// writes fail to apply, leaves the levels as they were.
#include <gtest/gtest.h>

#include <string>

#include "../core/net/server_session.h"

namespace {

using plumvale::server::Fields;
using plumvale::server::ServerStorage;

Fields Write(const std::string& chain,
             std::initializer_list<std::pair<const std::string, std::string>> f, bool end = false) {
  Fields fields(f);
  fields["access_token"] = "editor-secret";
  if (!chain.empty()) fields["save_chain"] = chain;
  if (end) fields["chain_end"] = "1";
  return fields;
}

TEST(EditorSaveChain, TheWritesOfASaveApplyTogetherWithItsLastOne) {
  nettest::TempFolder folder;
  nettest::RealServer real(folder.path() / "server.sqlite");
  auto& server = real.server;
  const auto mapsBefore = real.storage.MapRows(1);
  ASSERT_FALSE(mapsBefore.empty());
  const int moves = real.storage.LevelRows(1).at(0).at("move_count");
  ASSERT_NE(moves, 44);

  EXPECT_EQ(server.Handle("save_game", Write("a", {{"gid", "1"}, {"move_count", "44"}})).status,
            200);
  EXPECT_EQ(
      server.Handle("save_map", Write("a", {{"gid", "1"}, {"mid", "999999"}, {"del", "1"}})).status,
      200);
  EXPECT_EQ(
      server.Handle("save_map", Write("a", {{"gid", "1"}, {"mid", "0"}, {"board_data", "B1"}}))
          .status,
      200);
  // Nothing shows before the save's last write.
  EXPECT_EQ(real.storage.LevelRows(1).at(0).at("move_count"), moves);
  EXPECT_EQ(real.storage.MapRows(1), mapsBefore);
  // Another save meanwhile is a chain of its own.
  EXPECT_EQ(
      server.Handle("save_game", Write("b", {{"gid", "2"}, {"move_count", "9"}}, true)).status,
      200);
  EXPECT_EQ(real.storage.LevelRows(2).at(0).at("move_count"), 9);
  EXPECT_EQ(real.storage.LevelRows(1).at(0).at("move_count"), moves);

  EXPECT_EQ(
      server
          .Handle("save_map", Write("a", {{"gid", "1"}, {"mid", "0"}, {"board_data", "B2"}}, true))
          .status,
      200);
  EXPECT_EQ(real.storage.LevelRows(1).at(0).at("move_count"), 44);
  const auto maps = real.storage.MapRows(1);
  ASSERT_EQ(maps.size(), 2u);  // cleared, then two new boards
  EXPECT_EQ(maps[0].at("mid"), 1);
  EXPECT_EQ(maps[0].at("board_data"), "B1");
  EXPECT_EQ(maps[1].at("mid"), 2);

  // A chain that never ends is never applied; its end must come from the same save.
  server.Handle("save_game", Write("c", {{"gid", "1"}, {"move_count", "1"}}));
  server.Handle("save_map", Write("d", {{"gid", "3"}, {"mid", "1"}}, true));
  EXPECT_EQ(real.storage.LevelRows(1).at(0).at("move_count"), 44);
  // A refused write spoils its save: the rest of it stores nothing.
  auto noToken = Write("e", {{"gid", "1"}, {"move_count", "2"}});
  noToken.erase("access_token");
  EXPECT_EQ(server.Handle("save_game", noToken).status, 403);
  const auto mapsSaved = real.storage.MapRows(1);
  EXPECT_EQ(server.Handle("save_map", Write("e", {{"gid", "1"}, {"mid", "1"}}, true)).status, 409);
  EXPECT_EQ(real.storage.LevelRows(1).at(0).at("move_count"), 44);
  EXPECT_EQ(real.storage.MapRows(1), mapsSaved);
}

TEST(EditorSaveChain, WritesThatFailToApplyLeaveTheLevelAsItWas) {
  nettest::TempFolder folder;
  nettest::RealServer real(folder.path() / "server.sqlite");
  const auto levelBefore = real.storage.LevelRows(1);
  const auto mapsBefore = real.storage.MapRows(1);
  nlohmann::json level = levelBefore.at(0);
  level["move_count"] = 5;
  nlohmann::json broken = mapsBefore.at(0);
  broken["board_data"] = "\xff\xfe";  // not UTF-8: the row cannot be stored
  using Kind = ServerStorage::EditorWrite::Kind;
  EXPECT_ANY_THROW(real.storage.ApplyEditorWrites(
      {{Kind::LevelRow, level, 1}, {Kind::ClearMaps, {}, 1}, {Kind::MapRow, broken, 1}}));
  EXPECT_EQ(real.storage.LevelRows(1), levelBefore);
  EXPECT_EQ(real.storage.MapRows(1), mapsBefore);
  // The storage takes the next save as usual.
  real.storage.ApplyEditorWrites({{Kind::LevelRow, level, 1}});
  EXPECT_EQ(real.storage.LevelRows(1).at(0).at("move_count"), 5);
}

}  // namespace
