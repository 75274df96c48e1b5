// The editor's load, save and new-episode chains against a real plumvale-server: the commands
// each save sends, the server's level after a save (or after a save that failed at any step),
// res_level carried through, the editor token, and a new episode.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "editor_session.h"

namespace editortest {
namespace {

using plumvale::GoalTarget;
using plumvale::MapData;

// "command mid del type end" of each command, for comparing whole sequences.
std::vector<std::string> Shape(const std::vector<Seen>& seen) {
  std::vector<std::string> out;
  for (const Seen& s : seen) {
    std::string line = s.command;
    if (s.command == "save_game") line += " " + s.Field("type");
    if (s.command == "save_map") {
      line += s.Field("del") == "1" ? " clear " + s.Field("mid") : " mid " + s.Field("mid");
    }
    if (s.command == "load_game" || s.command == "load_map") line += " " + s.Field("gid");
    if (s.Field("chain_end") == "1") line += " end";
    out.push_back(line);
  }
  return out;
}

// The board text the server holds for a level's first board.
std::string ReqPacketBoardText(int gid) {
  const auto& rows = MapData::dicArrayServerMapData[gid];
  return rows.empty() || !rows[0] ? std::string() : rows[0]->board_data;
}

TEST_F(EditorTest, EachSaveSendsItsCommandsInTheirOrderAndTheServerTakesTheLevel) {
  ASSERT_TRUE(Loaded());
  EXPECT_EQ(MapData::MaxEpisode, 2);
  proxy_->Take();

  // A score level of 3 boards is saved with its current board only, after a clear.
  Open(46);
  ASSERT_EQ(MapData::main->SubMapCount(), 3);
  MapData::main->currentBoardDataIndex = 1;
  MapData::main->moveCount = 33;
  Top().OnPressButtonSave();
  ASSERT_TRUE(StepUntilIdle());
  auto seen = proxy_->Take();
  EXPECT_EQ(Shape(seen),
            (std::vector<std::string>{"save_game UP", "save_map clear 999999", "save_map mid 0 end",
                                      "load_game 46", "load_map 46"}));
  for (const Seen& s : seen) {
    if (s.command.rfind("save_", 0) != 0) continue;
    EXPECT_EQ(s.Field("access_token"), "editor-secret");
    EXPECT_EQ(s.Field("ab_test"), "a");
    EXPECT_EQ(s.Field("save_chain"), seen[0].Field("save_chain"));
  }
  EXPECT_EQ(Message(), "MapData Saved");
  EXPECT_EQ(real_->storage.MapRows(46).size(), 1u);
  EXPECT_EQ(real_->storage.LevelRows(46).at(0).at("move_count"), 33);
  EXPECT_EQ(MapData::main->receivedServerMapCount, 1);

  // A road level of 2 boards keeps both, and a third one added in the editor goes in as new.
  Open(47);
  ASSERT_EQ(MapData::main->SubMapCount(), 2);
  MapData::main->AddNewSubMap();
  Top().OnPressButtonSave();
  ASSERT_TRUE(StepUntilIdle());
  EXPECT_EQ(Shape(proxy_->Take()),
            (std::vector<std::string>{"save_game UP", "save_map mid 1", "save_map mid 2",
                                      "save_map mid 0 end", "load_game 47", "load_map 47"}));
  EXPECT_EQ(real_->storage.MapRows(47).size(), 3u);
  EXPECT_EQ(MapData::dicArrayServerMapData[47].size(), 3u);

  // A level the server does not have goes in with "IN", and from then on "UP".
  Open(48);
  EXPECT_TRUE(MapData::main->isNewLevel);
  MapData::main->target = GoalTarget::Score;
  for (const char* type : {"IN", "UP"}) {
    Top().OnPressButtonSave();
    ASSERT_TRUE(StepUntilIdle());
    auto shape = Shape(proxy_->Take());
    ASSERT_FALSE(shape.empty());
    EXPECT_EQ(shape.front(), std::string("save_game ") + type);
    EXPECT_EQ(Message(), "MapData Saved");
  }
  EXPECT_EQ(real_->storage.LevelRows(48).size(), 1u);
  EXPECT_TRUE(MapData::dicServerGameData.contains(48));

  // The game fetches the saved level with its tables and builds it for play.
  const std::string savedBoard = ReqPacketBoardText(46);
  ASSERT_FALSE(savedBoard.empty());
  MapData::dicServerGameData.clear();
  MapData::dicArrayServerMapData.clear();
  ASSERT_TRUE(run_->CheckTables());
  MapData played(46);
  ASSERT_TRUE(played.IsFound());
  EXPECT_EQ(played.moveCount, 33);
  ASSERT_EQ(played.SubMapCount(), 1);
  EXPECT_EQ(played.listBoardData[0].GetBoardJsonFormat(played.target), savedBoard);
}

// The server refuses a save half-way because it no longer holds the save's start (as when the
// save idled past its expiry): nothing of it is stored, the message line says the save failed,
// and the designer saves again.
TEST_F(EditorTest, ASaveTheServerRefusesHalfWaySaysSoAndCanBeSavedAgain) {
  ASSERT_TRUE(Loaded());
  Open(47);
  MapData::main->moveCount = 39;
  const auto levelBefore = real_->storage.LevelRows(47);
  const auto mapsBefore = real_->storage.MapRows(47);
  std::optional<platform::Seam<std::int64_t()>::Guard> later;
  proxy_->Take();
  proxy_->beforeWrite = [&](int write) {
    if (write != 2) return;
    const std::int64_t now = real_->storage.clock();
    later.emplace(real_->storage.clock.Replace([now] { return now + 3600; }));
  };
  Top().OnPressButtonSave();
  ASSERT_TRUE(StepUntilIdle());
  EXPECT_EQ(proxy_->Take().size(), 2u);  // nothing after the refused write
  EXPECT_NE(Message().find("failed"), std::string::npos) << Message();
  EXPECT_NE(Message().find("save again"), std::string::npos) << Message();
  EXPECT_EQ(real_->storage.LevelRows(47), levelBefore);
  EXPECT_EQ(real_->storage.MapRows(47), mapsBefore);
  EXPECT_EQ(real_->storage.PendingChains(), 0);

  proxy_->beforeWrite = nullptr;
  later.reset();
  Top().OnPressButtonSave();
  ASSERT_TRUE(StepUntilIdle());
  EXPECT_EQ(Message(), "MapData Saved");
  EXPECT_EQ(real_->storage.LevelRows(47).at(0).at("move_count"), 39);
  EXPECT_EQ(real_->storage.MapRows(47).size(), 2u);
}

TEST_F(EditorTest, ResLevelIsCarriedThroughASaveAndAReload) {
  ASSERT_TRUE(Loaded());
  Open(46);
  EXPECT_EQ(MapData::main->bonusOpenConditionLevel, 3);
  Top().OnPressButtonSave();
  ASSERT_TRUE(StepUntilIdle());
  auto seen = proxy_->Take();
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back().command, "load_map");
  EXPECT_EQ(real_->storage.LevelRows(46).at(0).at("res_level"), 3);
  Top().ChangeLevel(46);
  EXPECT_EQ(MapData::main->bonusOpenConditionLevel, 3);
}

TEST_F(EditorTest, ASaveThatFailsAtAnyStepLeavesTheServersLevelAsItWas) {
  ASSERT_TRUE(Loaded());
  struct Case {
    int gid;
    int writes;  // save_game, the clear (level 46), the boards
  };
  for (Case c : {Case{46, 3}, Case{47, 3}}) {
    Open(c.gid);
    MapData::main->moveCount = 41;
    const auto levelBefore = real_->storage.LevelRows(c.gid);
    const auto mapsBefore = real_->storage.MapRows(c.gid);
    for (int step = 1; step <= c.writes; ++step) {
      SCOPED_TRACE("level " + std::to_string(c.gid) + ", failing write " + std::to_string(step));
      proxy_->Take();
      proxy_->failWrite = step;
      Top().OnPressButtonSave();
      ASSERT_TRUE(StepUntilIdle());
      auto seen = proxy_->Take();
      EXPECT_EQ(static_cast<int>(seen.size()), step);  // nothing after the failed one
      EXPECT_NE(Message().find("failed"), std::string::npos) << Message();
      EXPECT_EQ(real_->storage.LevelRows(c.gid), levelBefore);
      EXPECT_EQ(real_->storage.MapRows(c.gid), mapsBefore);
    }
    // The editor is still usable: the same save goes through once the server answers.
    proxy_->failWrite = 0;
    Top().OnPressButtonSave();
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(Message(), "MapData Saved");
    EXPECT_EQ(real_->storage.LevelRows(c.gid).at(0).at("move_count"), 41);
  }
}

TEST_F(EditorTest, NewEpisodeMakesTheNext45LevelsWithABoardEach) {
  ASSERT_TRUE(Loaded());
  // A level in episode 3: the next episode is levels 136 to 180.
  real_->storage.SaveLevelRow(Level(100, 0, 1));
  real_->storage.SaveMapRow(Map(real_->storage, 100, 1));
  Manager().WaitLoadData();
  ASSERT_TRUE(StepUntilIdle());
  ASSERT_EQ(MapData::MaxEpisode, 3);
  proxy_->Take();

  Top().OnPressNewEpisodeYes();
  ASSERT_TRUE(StepUntilIdle());
  auto seen = proxy_->Take();
  ASSERT_EQ(seen.size(), 92u);  // 45 levels, 45 boards, the reload of everything
  for (int i = 0; i < 45; ++i) {
    EXPECT_EQ(seen[i].command, "save_game");
    EXPECT_EQ(seen[i].Field("gid"), std::to_string(136 + i));
    EXPECT_EQ(seen[i].Field("type"), "IN");
    EXPECT_EQ(seen[i].Field("game_mode"), "-1");
    EXPECT_EQ(seen[45 + i].command, "save_map");
    EXPECT_EQ(seen[45 + i].Field("gid"), std::to_string(136 + i));
    EXPECT_EQ(seen[45 + i].Field("mid"), "0");
  }
  EXPECT_EQ(seen[89].Field("chain_end"), "1");
  EXPECT_EQ(seen[90].command, "load_game");
  EXPECT_EQ(seen[91].command, "load_map");
  for (int gid : {136, 158, 180}) {
    EXPECT_EQ(real_->storage.LevelRows(gid).size(), 1u) << gid;
    ASSERT_EQ(real_->storage.MapRows(gid).size(), 1u) << gid;
    EXPECT_EQ(real_->storage.MapRows(gid).at(0).at("mid"), 1);
  }
  EXPECT_TRUE(real_->storage.LevelRows(181).empty());
  EXPECT_EQ(MapData::MaxEpisode, 4);
  // The new levels have no goal yet: their list entries say so.
  Open(136);
  EXPECT_EQ(Top().DropDownLevel->options[0].text, "LEVEL 136 X");
  EXPECT_EQ(MapData::main->target, GoalTarget::NotAssign);
  EXPECT_FALSE(Top().ButtonSaveMobile->interactable());
  // Once it has a goal and is saved, its entry loses the mark.
  Top().DropDownGameMode->SetValue(static_cast<int>(GoalTarget::Score) + 1);
  EXPECT_TRUE(Top().ButtonSaveMobile->interactable());
  Top().OnPressButtonSave();
  ASSERT_TRUE(StepUntilIdle());
  EXPECT_EQ(Message(), "MapData Saved");
  EXPECT_EQ(Top().DropDownLevel->options[0].text, "LEVEL 136");
  EXPECT_EQ(Top().DropDownLevel->captionText->text, "LEVEL 136");
}

class EditorBeforeLoadTest : public EditorTest {};

TEST_F(EditorBeforeLoadTest, NewEpisodeBeforeTheFirstLoadSendsNothing) {
  // The first frame starts the load; the designer confirms before its replies are in.
  run_->App().StepFrames(1);
  ASSERT_FALSE(Manager().LevelsLoaded());
  proxy_->Take();
  Top().OnPressNewEpisodeYes();
  ASSERT_TRUE(Loaded());
  for (const Seen& s : proxy_->Take()) EXPECT_NE(s.command, "save_game");
  EXPECT_TRUE(real_->storage.LevelRows(1).size() == 1u);
  EXPECT_EQ(real_->storage.LevelRows(1).at(0).at("game_mode"), 0);
}

class EditorWithoutTokenTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    unsetenv("PLUMVALE_EDITOR_TOKEN");
  }
};

TEST_F(EditorWithoutTokenTest, ASaveWithoutTheTokenIsRefusedAndChangesNothing) {
  ASSERT_TRUE(Loaded());
  Open(47);
  MapData::main->moveCount = 12;
  proxy_->Take();
  Top().OnPressButtonSave();
  ASSERT_TRUE(StepUntilIdle());
  auto seen = proxy_->Take();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].Field("access_token"), "-");
  EXPECT_NE(Message().find("save_game failed"), std::string::npos) << Message();
  EXPECT_NE(Message().find("403"), std::string::npos) << Message();
  EXPECT_EQ(real_->storage.LevelRows(47).at(0).at("move_count"), 20);
  EXPECT_EQ(plumvale::UIManager::Instance().LoadingHolders(), 0);
}

}  // namespace
}  // namespace editortest
