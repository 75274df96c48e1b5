// Every road to the board ends at the game scene's show, which plays the record it was handed:
// the level is read from the tables once, where it is chosen (a lobby ball, the next level after
// a win, a retry), and what the board plays is that record. The roads are taken as a player
// takes them, with the pointer on the lobby's ball and on the start popup's play button.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "board/board_manager.h"
#include "core/analytics/app_event_manager.h"
#include "core/profile/player_data_manager.h"
#include "core/scenes/scene_flow_fixture.h"
#include "level/level_table_loader.h"
#include "level/map_data.h"
#include "platform/clock/clock.h"
#include "platform/render/graphics.h"
#include "platform/render/null_render_backend.h"
#include "platform/render/presentation.h"
#include "platform/render/screen.h"
#include "platform/runtime/transform.h"
#include "platform/ui/rect_transform.h"
#include "play/busy_watchdog.h"
#include "play/game_main.h"
#include "play/scene_game.h"
#include "support/scripted_pointer.h"
#include "ui/lobby/lobby_templates.h"
#include "ui/lobby/scene_lobby.h"
#include "ui/lobby/ui_episode_item_list.h"
#include "ui/popups/level_offers.h"
#include "ui/popups/popup_game_start.h"

namespace plumvale::test {
namespace {

class LevelRoad : public SceneFlowTest {
 protected:
  void SetUp() override {
    BusyWatchdog::onStall.Set([](const std::string& report) { ADD_FAILURE() << report; });
    platform::Screen::SetSize(540, 960);
    platform::Graphics::SetBackend(&Backend());
    SceneLobby::firstLobby = false;
    SceneLobby::calendarClock.Set([this]() -> const platform::Clock& { return clock; });
    SceneFlowTest::SetUp();
    platform::Presentation::Install(app.Engine(), &Backend());
    platform::SceneManager::Register("Lobby", [](platform::Scene&) { LobbyTemplates::Populate(); });
    SceneGame::RegisterScene();
    LevelOffers::interstitial.Set([](app_event::AdAccessedBy, std::function<void()> then, bool) {
      if (then) then();
    });
    ASSERT_TRUE(LoadPackedLevelTables(SourceTableDir()));
    PlayerDataManager& profile = PlayerDataManager::Instance();
    app.StepFrames(1);  // the profile has loaded itself
    profile.SetDailyBonusReceived();
    profile.CurrentLevelNo = 23;
    profile.runPreBooster = {false, false, false};
    pointer = std::make_unique<ScriptedPointer>(app);
  }
  void TearDown() override {
    pointer.reset();
    LevelOffers::interstitial.Reset();
    SceneLobby::calendarClock.Reset();
    SceneLobby::firstLobby = true;
    MapData::InstallMain(nullptr);
    MapData::dicServerGameData.clear();
    MapData::dicArrayServerMapData.clear();
    BusyWatchdog::onStall.Reset();
    SceneFlowTest::TearDown();
    platform::Graphics::SetBackend(nullptr);
  }

  // The screen point at the centre of an object's rectangle.
  static platform::Vec2 CentreOf(platform::GameObject* go) {
    platform::Vec3 c[4];
    platform::RectOf(go)->GetWorldCorners(c);
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
  }
  void Tap(platform::GameObject* go) {
    ASSERT_NE(go, nullptr);
    pointer->PressAt(CentreOf(go));
    pointer->Release();
  }
  static platform::GameObject* Named(platform::GameObject* parent, const std::string& name) {
    platform::Transform* t = parent != nullptr ? parent->GetTransform().Find(name) : nullptr;
    return t != nullptr ? t->GetGameObject() : nullptr;
  }

  // The ball of a level in the lobby's open row of its episode.
  platform::GameObject* BallOf(int level) {
    auto* lobby = dynamic_cast<SceneLobby*>(Control().CurrentScene.Get());
    if (lobby == nullptr) return nullptr;
    auto* row = dynamic_cast<UIEpisodeItemList*>(
        lobby->myScroller->GetCellViewAtDataIndex((level - 1) / 20));
    return row != nullptr ? Named(row->PosLevelBallParent.Get(), std::to_string(level)) : nullptr;
  }

  // Presses the play button of the level-start popup on top, once its opening has played.
  void PressPlay() {
    app.StepSeconds(0.8f);
    auto* start = dynamic_cast<PopupGameStart*>(PopupManager::Instance().CurrentPopup());
    ASSERT_NE(start, nullptr);
    Tap(Named(start->GetGameObject(), "ButtonPlay"));
  }

  // Steps until the game scene stands with a board built from a record and play running.
  bool StepUntilBoard() {
    return app.StepUntil(
        [this] {
          return Idle() && Control().CurrentSceneType == SceneType::Game &&
                 BoardManager::main != nullptr && BoardManager::main->level != nullptr &&
                 GameMain::main != nullptr && GameMain::main->isPlaying;
        },
        2000);
  }

  // From the lobby through the level's ball and the start popup's play button to its board.
  void PlayFromTheLobby(int level) {
    StartInLobby();
    app.StepSeconds(0.7f);  // the current level's episode has opened
    Tap(BallOf(level));
    PressPlay();
    ASSERT_TRUE(StepUntilBoard());
  }

  // The board stands on the record's first sub-board, which is the level's from the tables.
  static void ExpectBoardOfLevel(const std::shared_ptr<MapData>& record, int gid) {
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->gid, gid);
    EXPECT_EQ(BoardManager::main->level.get(), record.get());
    EXPECT_EQ(MapData::main.get(), record.get());
    const MapData fresh(gid);
    EXPECT_EQ(GameMain::main->MoveCount(), fresh.moveCount);
    const MapBoardData& board = fresh.listBoardData.at(0);
    for (int x = 0; x < MapData::MaxWidth; ++x) {
      for (int y = 0; y < MapData::MaxHeight; ++y) {
        EXPECT_EQ(BoardManager::main->GetSlot(x, y) != nullptr, board.slots[x][y])
            << "cell " << x << "," << y;
      }
    }
  }

  std::unique_ptr<ScriptedPointer> pointer;
  // 2026-01-01: no seasonal event, so the lobby opens no event popup.
  platform::FakeClock clock{platform::SysTime{} + std::chrono::seconds(1'767'225'600)};

 private:
  // Outlives the app, whose engine draws into it until it is torn down after the test.
  static platform::NullRenderBackend& Backend() {
    static platform::NullRenderBackend backend(540, 960);
    return backend;
  }
};

TEST_F(LevelRoad, ALobbyBallReadsItsLevelOnceAndTheBoardPlaysTheRecordBuiltAtThePress) {
  StartInLobby();
  app.StepSeconds(0.7f);  // the current level's episode has opened
  const int reads = MapData::TableReads();
  const int plays = AppEventManager::m_TempBox.sessionGamePlayCount;

  Tap(BallOf(21));
  ASSERT_EQ(PopupManager::Instance().CurrentPopupType(), PopupType::PopupGameStart);
  const std::shared_ptr<MapData> chosen = MapData::main;
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(chosen->gid, 21);
  PressPlay();
  ASSERT_TRUE(StepUntilBoard());

  EXPECT_EQ(MapData::TableReads() - reads, 1);
  EXPECT_EQ(AppEventManager::m_TempBox.sessionGamePlayCount - plays, 1);  // started once
  EXPECT_EQ(PlayerDataManager::Instance().lastPlayedLevel, 21);
  EXPECT_EQ(Control().OldSceneType, SceneType::Lobby);
  ExpectBoardOfLevel(chosen, 21);
}

TEST_F(LevelRoad, TheNextLevelsPlayButtonReloadsTheSceneOnTheRecordTheWinBuilt) {
  ASSERT_NO_FATAL_FAILURE(PlayFromTheLobby(22));
  const std::shared_ptr<MapData> played = MapData::main;

  const int reads = MapData::TableReads();
  GameMain::main->MoveToNextLevel();
  const std::shared_ptr<MapData> next = MapData::main;
  ASSERT_NE(next.get(), played.get());
  PressPlay();
  ASSERT_TRUE(app.StepUntil(
      [&] { return BoardManager::main != nullptr && BoardManager::main->level == next; }, 2000));
  ASSERT_TRUE(StepUntilBoard());

  EXPECT_EQ(MapData::TableReads() - reads, 1);
  EXPECT_EQ(PlayerDataManager::Instance().lastPlayedLevel, 23);
  ExpectBoardOfLevel(next, 23);
}

TEST_F(LevelRoad, ARetryStartsFromTheTablesAgainNotFromThePlayedRecord) {
  ASSERT_NO_FATAL_FAILURE(PlayFromTheLobby(21));
  const std::shared_ptr<MapData> played = MapData::main;
  // What play leaves in the record it played.
  played->listBoardData[0].slots[0][0] = !played->listBoardData[0].slots[0][0];
  played->moveCount = 1;

  const int reads = MapData::TableReads();
  GameMain::main->OnEventGameRetry();
  ASSERT_TRUE(app.StepUntil(
      [&] { return BoardManager::main != nullptr && BoardManager::main->level != played; }, 2000));
  ASSERT_TRUE(StepUntilBoard());

  EXPECT_EQ(MapData::TableReads() - reads, 1);
  ExpectBoardOfLevel(MapData::main, 21);
}

}  // namespace
}  // namespace plumvale::test
