// Two designers, one level: each at an editor of their own against one plumvale-server, each
// adds a third board to level 47 and presses Save. The first is saved; the second is told that
// the level changed on the server since they loaded it, and nothing of theirs is stored. The
// server, the second designer's editor and the game then hold the first designer's level whole.
// The second desk is this test program run again as a child, its editor in a process of its own.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/net/server_data_table.h"
#include "designer_hands.h"
#include "editor_session.h"
#include "level/level_table_loader.h"
#include "level/map_data.h"
#include "support/child_process.h"
#include "support/server_process.h"

namespace editortest {
namespace {

using namespace std::chrono_literals;
using plumvale::MapData;
using MenuType = DesignerHands::MenuType;

// Where the two desks leave word for each other.
constexpr const char* DESK_FOLDER = "PLUMVALE_TEST_OTHER_DESK_FOLDER";
constexpr const char* OTHER_DESK_READY = "other-desk-ready";
constexpr const char* FIRST_DESK_SAVED = "first-desk-saved";
constexpr int LEVEL = 47;  // a road level of 2 boards on the server

bool WaitForFile(const std::filesystem::path& file, std::chrono::seconds limit = 120s) {
  for (auto until = std::chrono::steady_clock::now() + limit; !std::filesystem::exists(file);
       std::this_thread::sleep_for(20ms))
    if (std::chrono::steady_clock::now() > until) return false;
  return true;
}
void Touch(const std::filesystem::path& file) { std::ofstream(file) << "1"; }
std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The rows of the level's board y that hold jelly, as "x,y x,y ...".
std::string JellyRows(const plumvale::MapBoardData& board) {
  std::string out;
  for (int y = 0; y < 9; ++y) {
    bool whole = true;
    for (int x = 0; x < 9; ++x) whole = whole && board.jellyTile[x][y];
    if (whole) out += (out.empty() ? "" : " ") + std::to_string(y);
  }
  return out;
}

// A designer's edit: a third board for the level, with jelly along one row of it.
void AddAThirdBoardWithJellyOnRow(DesignerHands& hands, int row) {
  hands.Press(MenuType::Mode, "ButtonNewSubLevel");
  ASSERT_EQ(MapData::main->SubMapCount(), 3);
  ASSERT_EQ(MapData::main->currentBoardDataIndex, 2);
  hands.OpenTab(MenuType::Slot);
  hands.Choose("J");
  hands.Stroke(DesignerHands::Row(row, 0, 8));
  ASSERT_EQ(JellyRows(MapData::main->CurrentMapBoardData()), std::to_string(row));
}

// The other designer's desk, against the server the first desk's test started.
class OtherDesk : public EditorTest {};

// Run only as the child of TwoDesignersTest, which gives it the server and the folder.
TEST_F(OtherDesk, DISABLED_SavesAfterTheFirstDeskAndIsToldTheLevelChanged) {
  const char* folder = std::getenv(DESK_FOLDER);
  ASSERT_NE(folder, nullptr);
  ASSERT_TRUE(Loaded());
  DesignerHands hands(*run_);
  Open(LEVEL);
  ASSERT_EQ(MapData::main->SubMapCount(), 2);
  AddAThirdBoardWithJellyOnRow(hands, 8);
  Touch(std::filesystem::path(folder) / OTHER_DESK_READY);
  ASSERT_TRUE(WaitForFile(std::filesystem::path(folder) / FIRST_DESK_SAVED));

  hands.Save();
  ASSERT_TRUE(hands.WaitForPopupTitled("Level changed"));
  EXPECT_EQ(Message(),
            "Not saved: level 47 changed on the server since you loaded it (another save)");
  // Their own level stays in the editor until they choose.
  EXPECT_EQ(JellyRows(MapData::main->listBoardData[2]), "8");
  // No: the level as the server holds it comes into the editor, the other designer's board in it.
  hands.Answer(false);
  ASSERT_TRUE(StepUntilIdle());
  EXPECT_EQ(Message(), "Level 47 as the server holds it");
  ASSERT_EQ(MapData::main->gid, LEVEL);
  ASSERT_EQ(MapData::main->SubMapCount(), 3);
  EXPECT_EQ(JellyRows(MapData::main->listBoardData[2]), "0");
}

class TwoDesignersTest : public EditorTest {
 protected:
  void SetUp() override {
    const std::filesystem::path db = folder_.path() / "server.sqlite";
    {
      plumvale::server::SqliteStorage storage(db.string());
      plumvale::server::SeedFromTableDir(storage, plumvale::SourceTableDir().string());
      Seed(storage);
    }
    server_ = std::make_unique<plumvale::test::ServerProcess>(PLUMVALE_SERVER_BINARY, db.string(),
                                                              folder_.path() / "server.log");
    ASSERT_GT(server_->Port(), 0) << server_->Output();
    upstreamPort_ = server_->Port();
    EditorTest::SetUp();
  }
  void TearDown() override {
    EditorTest::TearDown();
    server_.reset();
  }

  // The other designer's editor: this program again, running OtherDesk's test alone.
  std::unique_ptr<plumvale::test::ChildProcess> StartOtherDesk() {
    plumvale::test::ChildOptions o;
    o.argv = {"/proc/self/exe",
              "--gtest_filter=OtherDesk.DISABLED_SavesAfterTheFirstDeskAndIsToldTheLevelChanged",
              "--gtest_also_run_disabled_tests"};
    o.extraEnv = {std::string(OTHER_DESK_SERVER_PORT) + "=" + std::to_string(server_->Port()),
                  std::string(DESK_FOLDER) + "=" + folder_.path().string()};
    o.outputFile = (folder_.path() / "other-desk.log").string();
    return std::make_unique<plumvale::test::ChildProcess>(o);
  }

  // The game as a player starts it; its exit status, what it printed in out.
  int Game(const std::vector<std::string>& args, std::string& out) {
    static int run = 0;
    const std::filesystem::path log = folder_.path() / ("game" + std::to_string(++run) + ".log");
    plumvale::test::ChildOptions o;
    o.argv = {PLUMVALE_BINARY, "--headless", "--data-dir", (folder_.path() / "player").string()};
    o.argv.insert(o.argv.end(), args.begin(), args.end());
    o.outputFile = log.string();
    plumvale::test::ChildProcess game(o);
    const int status = game.Wait(std::chrono::seconds(120));
    out = ReadAll(log);
    return status;
  }

  std::unique_ptr<plumvale::test::ServerProcess> server_;
};

TEST_F(TwoDesignersTest, TheSecondSaveIsRefusedWholeAndTheGamePlaysTheFirstDesignersLevel) {
  ASSERT_TRUE(Loaded());
  DesignerHands hands(*run_);
  Open(LEVEL);
  ASSERT_EQ(MapData::main->SubMapCount(), 2);
  AddAThirdBoardWithJellyOnRow(hands, 0);

  // Both desks have loaded the level before either saves.
  auto other = StartOtherDesk();
  ASSERT_TRUE(other->Started());
  ASSERT_TRUE(WaitForFile(folder_.path() / OTHER_DESK_READY))
      << ReadAll(folder_.path() / "other-desk.log");

  hands.Save();
  ASSERT_TRUE(StepUntilIdle());
  EXPECT_EQ(Message(), "MapData Saved");
  Touch(folder_.path() / FIRST_DESK_SAVED);
  EXPECT_EQ(other->Wait(std::chrono::seconds(180)), 0)
      << ReadAll(folder_.path() / "other-desk.log");

  // The server holds the first designer's three boards, each under its own number.
  {
    plumvale::server::SqliteStorage storage((folder_.path() / "server.sqlite").string());
    EXPECT_EQ(storage.LevelRows(LEVEL).at(0).at("map_count"), 3);
    const auto maps = storage.MapRows(LEVEL);
    ASSERT_EQ(maps.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(maps.at(i).at("mid"), i + 1);
  }

  // The road into the game: a start against the server fetches its tables, and --play plays the
  // level from them.
  std::string out;
  ASSERT_EQ(Game({"--server", server_->Url(), "--frames", "600"}, out), 0) << out;
  EXPECT_EQ(Game({"--server", server_->Url(), "--play", std::to_string(LEVEL), "--autoplay",
                  "--frames", "10"},
                 out),
            4)
      << out;
  EXPECT_NE(out.find("level 47: playing, score 0, 20 moves left, 10 frames"), std::string::npos)
      << out;

  // What it played is the first designer's level: the player's fetched tables, read as --play
  // reads them.
  run_.reset();
  nettest::GameRun player(folder_.path() / "player", server_->Url());
  auto& tables = plumvale::ServerDataTable::Instance();
  ASSERT_TRUE(tables.LoadGameLevelDataFromLocalFile());
  ASSERT_TRUE(tables.LoadGameMapDataFromLocalFile());
  const std::shared_ptr<MapData> played = plumvale::LoadLevelForPlay(LEVEL);
  ASSERT_NE(played, nullptr);
  ASSERT_EQ(played->SubMapCount(), 3);
  EXPECT_EQ(JellyRows(played->listBoardData[2]), "0");
}

}  // namespace
}  // namespace editortest
