// The level end: the finale of the moves left and its skip, the win's way through the result
// popups to the next level, the loss with the losing-streak pieces, quit and retry, and the test
// play that goes back to the editor on every end.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/net/server_data_table.h"
#include "core/profile/player_data_manager.h"
#include "level/chip_type.h"
#include "level/powerup.h"
#include "pieces/chip.h"
#include "platform/prefs/preferences.h"
#include "platform/runtime/time.h"
#include "support/level_flow_fixture.h"
#include "ui/lobby/lobby_manager.h"
#include "ui/popups/popup_game_clear_new.h"
#include "ui/popups/popup_game_start.h"

namespace plumvale {
namespace {

using app_event::AdAccessedBy;

// Brings short levels on a 9 by 9 board to a chosen ending and checks the score, popups,
// interstitials and profile values that follow. A test builds a level with LevelNo, starts it and
// calls the ending directly, so no winning or losing move has to be played. Some endings run over
// many frames, so those tests step the app under a frame limit until the expected popup is on top.
// The profile, the preferences and the static flags are shared state, so table tests set what a
// row depends on before starting its level.
std::vector<std::string> Filler() { return std::vector<std::string>(9, std::string(9, '.')); }

class LevelEnd : public test::LevelFlowTest {
 protected:
  // The base fixture goes first, then the shared profile gets known values. Level 12 is the gid
  // that most tests play, so their level counts as the player's current one.
  void SetUp() override {
    LevelFlowTest::SetUp();
    auto& profile = PlayerDataManager::Instance();
    profile.lastLevelStreakFailCount = 0;
    profile.CurrentLevelNo = 12;
    profile.isBonusLevelClear = false;
    profile.isSeansonSpinEventLevelClear = false;
    // 0 means the rating question has not been asked yet; 1 would suppress it.
    PlayerDataManager::Prefs().SetInt("Rating", 0);
  }
  // The gid decides whether the level is the current one and which level comes next. The corner
  // move keeps the board from being shuffled or lost for want of a legal swap before the test ends
  // it.
  std::shared_ptr<MapData> LevelNo(int gid, int moves = 20) {
    auto level = Level(Filler(), moves);
    KeepOneMoveInTheCorner(*level);
    level->gid = gid;
    return level;
  }
  int CountOnBoard(ChipType kind) {
    int n = 0;
    for (int x = 0; x < 9; ++x)
      for (int y = 0; y < 9; ++y)
        if (Chip* c = ChipAt(x, y); c != nullptr && c->chipType == kind) ++n;
    return n;
  }
  // Returns false when the frame limit runs out first. The default leaves room for a whole finale;
  // tests with no moves left pass a much smaller limit.
  bool StepUntilClearPopup(int frames = 3000) {
    return app.StepUntil([] { return Top() == PopupType::PopupGameClearNew; }, frames);
  }
};

TEST_F(LevelEnd, FinaleTurnsFiveMovesIntoLineLineBombLineLineAndFiresThem) {
  Start(LevelNo(12, 5));
  const int before = Game().Score();
  Game().ResultGameWin();
  EXPECT_TRUE(Game().isBonusTime);
  ASSERT_TRUE(StepUntilClearPopup());
  // The specials repeat in a cycle of three: horizontal line, vertical line, bomb. Five moves
  // therefore end on the vertical line of the second round.
  const std::vector<int> expected = {
      static_cast<int>(Powerup::ColorHBomb), static_cast<int>(Powerup::ColorVBomb),
      static_cast<int>(Powerup::SimpleBomb), static_cast<int>(Powerup::ColorHBomb),
      static_cast<int>(Powerup::ColorVBomb)};
  EXPECT_EQ(Game().finaleMade, expected);
  EXPECT_EQ(Game().MoveCount(), 0);
  // The finale uses MoveCount up, while remainMoveCount keeps the number it began with.
  EXPECT_EQ(Game().remainMoveCount, 5);
  // 3,000 for each move, besides what the specials crushed.
  EXPECT_GT(Game().Score() - before, 5 * 3000);
  EXPECT_EQ(Game().textEffectsShown, 1);
  // A finale that runs to its end leaves isBonusTime set; the skip clears it.
  EXPECT_TRUE(Game().isBonusTime);
  EXPECT_TRUE(Game().outOfGame);
  // The popup has to wait until the placed specials have gone off, so none may remain here.
  EXPECT_EQ(CountOnBoard(ChipType::HBomb) + CountOnBoard(ChipType::VBomb) +
                CountOnBoard(ChipType::SimpleBomb),
            0);
}

TEST_F(LevelEnd, SkipAddsTenThousandForEveryMoveLeftAtTheStartOfTheFinale) {
  Start(LevelNo(12, 5));
  Game().ResultGameWin();
  // Two moves are already specials (3,000 each) when the player skips.
  ASSERT_TRUE(app.StepUntil([&] { return Game().finaleMade.size() == 2; }, 1000));
  // Taken after two specials, so their points stay in the score and are not part of the skip's
  // bonus.
  const int before = Game().Score();
  Game().SkipGameEndBonus();
  // 5 moves at the start x 10,000 = 50,000. Counting just the 3 moves still unused would give
  // 30,000.
  EXPECT_EQ(Game().Score(), before + 50000);
  EXPECT_FALSE(Game().isBonusTime);
  // The popup opens within the skip call itself, with no frame stepped in between.
  EXPECT_EQ(Top(), PopupType::PopupGameClearNew);
  EXPECT_EQ(platform::Time::TargetFrameRate(), 30);
  // The pass under way runs out, but no second clear popup opens.
  app.StepSeconds(4.0f);
  EXPECT_EQ(Popups().OpenCount(), 1);
}

TEST_F(LevelEnd, NoMovesAndNoSpecialsWinsAboutFourTenthsOfASecondAfterIdle) {
  Start(LevelNo(12, 1));
  Game().SetMoveCount(0);
  // The clock is read after Start, so the time spent building and settling the board is not
  // measured.
  const double at = platform::Time::Elapsed();
  Game().ResultGameWin();
  ASSERT_TRUE(StepUntilClearPopup(200));
  EXPECT_NEAR(platform::Time::Elapsed() - at, 0.4, 0.06);
  EXPECT_EQ(Game().textEffectsShown, 0);
  EXPECT_TRUE(Game().finaleMade.empty());
}

TEST_F(LevelEnd, NextButtonTable) {
  struct Case {
    const char* name;
    int gid;
    int rating;
    bool interstitial;
    PopupType top;
    bool toLobby;
    int ratingAfter;
  };
  // Taken from the table's limit so that the row follows the real last level. That row has rating
  // 0 as well, yet expects no question: the lobby takes precedence.
  const int last = ServerDataTable::MAX_LEVEL;
  const Case cases[] = {
      {"level 30 takes the interstitial", 30, 0, true, PopupType::PopupGameStart, false, 0},
      {"level 31 asks for a rating first", 31, 0, false, PopupType::PopupCommonYesNo, false, 1},
      {"a rating asked once is not asked again", 31, 1, true, PopupType::PopupGameStart, false, 1},
      {"the last level goes to the lobby", last, 0, false, PopupType::PopupNone, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerDataManager::Prefs().SetInt("Rating", c.rating);
    // One past the level played, which is also the number that the start popup and MapData::main
    // must show after the win.
    PlayerDataManager::Instance().CurrentLevelNo = c.gid + 1;
    // Rows share one fixture, so a popup left by the row before would be mistaken for this row's
    // result.
    Popups().CloseAllPopup(false);
    interstitials.clear();
    LobbyManager::afterFailed = true;  // a win's way to the lobby clears it
    Start(LevelNo(c.gid, 1));
    Game().SetMoveCount(0);
    Game().ResultGameWin();
    ASSERT_TRUE(StepUntilClearPopup(200));
    TopAs<PopupGameClearNew>()->OnEventOK();
    EXPECT_EQ(!interstitials.empty(), c.interstitial);
    if (!interstitials.empty()) {
      EXPECT_EQ(interstitials[0].by, AdAccessedBy::Level_Clear_Click_Next_Button);
    }
    EXPECT_EQ(Top(), c.top);
    EXPECT_EQ(!LobbyManager::afterFailed, c.toLobby);
    // The answer is still pending in the level 31 row, so this shows that the rating is stored
    // when the question opens, not when it is answered.
    EXPECT_EQ(PlayerDataManager::Prefs().GetInt("Rating", 0), c.ratingAfter);
    if (c.top == PopupType::PopupGameStart) {
      EXPECT_EQ(TopAs<PopupGameStart>()->nStartLevel, c.gid + 1);
      EXPECT_EQ(MapData::main->gid, c.gid + 1);
    }
    if (c.top == PopupType::PopupCommonYesNo) {
      // "No" goes on to the next level, without an interstitial.
      Popups().CurrentPopup()->OnEventNegative();
      EXPECT_EQ(Top(), PopupType::PopupGameStart);
      EXPECT_TRUE(interstitials.empty());
    }
  }
}

// The loss raises the streak first and the new value picks the pieces: 2 becomes 3 and brings two
// bombs, 5 becomes 6 and adds two line pieces. A streak of 5 still brings bombs alone. Losing a
// level other than the current one leaves the streak as it was.
TEST_F(LevelEnd, LossPlacesTheStreakPiecesBeforeTheGameOverPopup) {
  struct Case {
    const char* name;
    bool currentLevel;
    int streakBefore;
    int streakAfter;
    int bombs;
    int lines;
  };
  const Case cases[] = {
      {"first loss", true, 0, 1, 0, 0},
      {"third loss in a row", true, 2, 3, 2, 0},
      {"fifth loss in a row", true, 4, 5, 2, 0},
      {"sixth loss in a row", true, 5, 6, 2, 2},
      {"an older level keeps the streak", false, 2, 2, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& profile = PlayerDataManager::Instance();
    profile.CurrentLevelNo = c.currentLevel ? 12 : 40;
    profile.lastLevelStreakFailCount = c.streakBefore;
    Popups().CloseAllPopup(false);
    Start(LevelNo(12, 1));
    Game().SetMoveCount(0);
    Game().ResultGameLose(GameFailResultReason::ScoreNoStar);
    // The streak changes inside the call, while the pieces appear during the frames stepped below.
    EXPECT_EQ(profile.lastLevelStreakFailCount, c.streakAfter);
    // The default of -1 tells a missing entry from a stored 0. The older level's row is left out
    // because the preferences may still hold an earlier row's streak.
    if (c.currentLevel) {
      EXPECT_EQ(PlayerDataManager::Prefs().GetInt("lastLevelStreakFailCount", -1), c.streakAfter);
    }
    ASSERT_TRUE(app.StepUntil([] { return Top() == PopupType::PopupGameOver; }, 600));
    EXPECT_EQ(CountOnBoard(ChipType::SimpleBomb), c.bombs);
    EXPECT_EQ(CountOnBoard(ChipType::HBomb) + CountOnBoard(ChipType::VBomb), c.lines);
    EXPECT_FALSE(Game().isRecvLevelFailBonus);
    // A second loss call of the decided level does nothing.
    Game().ResultGameLose(GameFailResultReason::ScoreNoStar);
    EXPECT_EQ(profile.lastLevelStreakFailCount, c.streakAfter);
  }
}

TEST_F(LevelEnd, EverySecondRetryOfTheRunForcesTheInterstitial) {
  holdInterstitials = true;
  // The count is static and outlives a level, so it has to start from 0 for the alternation to
  // begin with an unforced retry.
  GameMain::retryCount = 0;
  Start(LevelNo(12));
  std::vector<bool> forced;
  for (int i = 0; i < 6; ++i) {
    Game().OnEventGameRetry();
    // All six calls go to the same level, so a retry must still ask for its interstitial after the
    // first one has set isGameResult.
    ASSERT_EQ(interstitials.size(), static_cast<size_t>(i + 1));
    EXPECT_EQ(interstitials.back().by, AdAccessedBy::Game_Retry);
    forced.push_back(interstitials.back().forced);
  }
  EXPECT_EQ(forced, (std::vector<bool>{false, true, false, true, false, true}));
  EXPECT_TRUE(Game().isGameResult);
}

TEST_F(LevelEnd, QuitAsksFirstAndLeavesForTheLobbyAfterAnInterstitial) {
  Start(LevelNo(12));
  // Cleared beforehand so that the true checked at the end can come only from quitting. A win's
  // way to the lobby does the opposite and clears it.
  LobbyManager::afterFailed = false;
  Game().OnPressButtonExit();
  ASSERT_EQ(Top(), PopupType::PopupGameQuit);
  Popups().CurrentPopup()->OnEventOK();
  ASSERT_EQ(interstitials.size(), 1u);
  EXPECT_EQ(interstitials[0].by, AdAccessedBy::Game_Exit);
  EXPECT_TRUE(Game().isGameResult);
  EXPECT_TRUE(LobbyManager::afterFailed);
}

TEST_F(LevelEnd, TestPlayGoesBackToTheEditorFromEveryEnd) {
  struct Case {
    const char* name;
    std::function<void(GameMain&)> end;
  };
  const Case cases[] = {
      {"win", [](GameMain& g) { g.ResultGameWin(); }},
      {"loss", [](GameMain& g) { g.ResultGameLose(GameFailResultReason::MissionFailed); }},
      {"quit", [](GameMain& g) { g.ForceQuitProgress(false); }},
      {"retry", [](GameMain& g) { g.ForceQuitProgress(true); }},
      {"next on the clear popup", [](GameMain& g) { g.OnEventWinPopupNext(); }},
      {"close on the clear popup", [](GameMain& g) { g.OnEventWinPopupClose(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The row before left MapTool here. The level starts as ordinary play and the editor becomes
    // the previous scene only afterwards, so the ending alone is tested against it.
    SceneControlManager::Instance().OldSceneType = SceneType::None;
    Start(LevelNo(12));
    SceneControlManager::Instance().OldSceneType = SceneType::MapTool;
    backToEditor = 0;
    interstitials.clear();
    c.end(Game());
    // Gives a second return to the editor, or a late popup, time to show up before the counts are
    // checked.
    app.StepFrames(30);
    EXPECT_EQ(backToEditor, 1);
    // The level still has its 20 moves, enough for a finale in normal play, but a win in test play
    // must not begin one.
    EXPECT_FALSE(Game().isBonusTime);
    EXPECT_EQ(Popups().OpenCount(), 0);
    EXPECT_TRUE(interstitials.empty());
  }
}

}  // namespace
}  // namespace plumvale
