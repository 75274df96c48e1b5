/*
 * Exercises the scene controller's change cycle: input off, fade in, hide and unload the old
 * scene, load and show the new one, fade out, input on. Tests call LoadScene or ReloadGameScene,
 * step frames until the controller is idle, and compare what the roots wrote to the journal with
 * the expected order and timing. Variations cover kept roots, requests made during a running
 * change, the editor, the title's jump to the game and a scene with no root. Counts in builds run
 * from SetUp, while clearing the journal starts its counts afresh.
 */
#include "scene_flow_fixture.h"

#include "core/net/net_request_level_clear_rate_log.h"
#include "core/profile/player_data_manager.h"
#include "flow/scenes/scene_title.h"
#include "level/map_data.h"
#include "platform/routine/routine_runner.h"

namespace plumvale::test {
namespace {

using platform::Color;
using FadeState = UISceneLoading::FadeState;

// Color is asked for, yet the change away from the start-up scene skips the fade, the closing of
// popups and the hide calls.
TEST_F(SceneFlowTest, FirstChangeShowsNoFadeClosesNoPopupAndHidesNothing) {
  PopupManager::Instance().Open(PopupType::PopupCommonInfo);
  ASSERT_EQ(PopupManager::Instance().CurrentPopupType(), PopupType::PopupCommonInfo);
  Control().LoadScene(SceneType::Lobby, SceneChangeEffect::Color, Color{0, 0, 0, 0});
  EXPECT_TRUE(Control().IsLoadingScene);
  EXPECT_FALSE(input->IsEnabled());
  Settle();
  EXPECT_EQ(journal.Joined(), "Lobby:awake Lobby:show-start Lobby:show-end");
  EXPECT_EQ(Control().CurrentSceneType, SceneType::Lobby);
  EXPECT_EQ(Control().OldSceneType, SceneType::FirstLoad);
  EXPECT_EQ(PopupManager::Instance().CurrentPopupType(), PopupType::PopupCommonInfo);
  EXPECT_FALSE(objects.fade->currentPanel);  // never faded in
  EXPECT_TRUE(input->IsEnabled());
  // The first scene's managers were injected by the game's context.
  EXPECT_TRUE(objects.sceneControl->IsInjected());
  EXPECT_TRUE(objects.popups->IsInjected());
  // The first scene is never unloaded.
  EXPECT_NE(platform::SceneManager::GetSceneByName("First"), nullptr);
}

TEST_F(SceneFlowTest, ColourChangeRunsBehindTheFade) {
  StartInLobby();
  bool closed = false;
  PopupManager::Instance().Open(PopupType::PopupCommonInfo,
                                {.actionCloseEvent = [&] { closed = true; }});
  // Drops the entries of the first visit, so the journal holds this change alone.
  journal.moments.clear();
  const double t0 = platform::Time::Elapsed();

  Control().LoadScene(SceneType::Game, SceneChangeEffect::Color, Color{0, 0, 0, 0});
  EXPECT_FALSE(input->IsEnabled());
  Settle();

  EXPECT_EQ(
      journal.Joined(),
      "Lobby:hide-start Lobby:hide-end Lobby:destroyed Game:awake Game:show-start Game:show-end");
  // Popups closed without their close action.
  EXPECT_FALSE(closed);
  EXPECT_EQ(PopupManager::Instance().CurrentPopupType(), PopupType::PopupNone);

  const Moment* hide = journal.Find("Lobby:hide-start");
  // The hide waits for the fade-in of 0.6 seconds, with 0.03 allowed for frame steps; at that
  // point alpha is 1 and the state is back to None, so the swap is covered.
  EXPECT_GE(hide->time - t0, 0.6 - 1e-6);
  EXPECT_LT(hide->time - t0, 0.6 + 0.03);
  EXPECT_FLOAT_EQ(hide->fadeAlpha, 1.0f);
  EXPECT_EQ(hide->fadeState, FadeState::None);
  EXPECT_FALSE(hide->inputOn);

  // The show routine ends before the fade-out begins; input comes back only after it.
  const Moment* shown = journal.Find("Game:show-end");
  EXPECT_FLOAT_EQ(shown->fadeAlpha, 1.0f);
  EXPECT_NE(shown->fadeState, FadeState::FadeOut);
  EXPECT_FALSE(shown->inputOn);
  const double end = platform::Time::Elapsed();
  // The fade-out takes at least 0.8 seconds after the game's show routine, and Settle returns only
  // after it.
  EXPECT_GE(end - shown->time, 0.8 - 1e-6);
  EXPECT_TRUE(input->IsEnabled());
  EXPECT_FLOAT_EQ(objects.fade->CurrentAlpha(), 0.0f);
  EXPECT_FALSE(objects.fade->GetGameObject()->ActiveSelf());
  // Opaque black for the (0, 0, 0, 0) that callers pass.
  EXPECT_EQ(objects.fade->ImageColorFade->color, (Color{0, 0, 0, 1}));
  EXPECT_EQ(Control().CurrentSceneType, SceneType::Game);
  EXPECT_EQ(Control().OldSceneType, SceneType::Lobby);
}

TEST_F(SceneFlowTest, FadeColourKeepsItsAlphaUnlessAllZero) {
  StartInLobby();
  Control().LoadScene(SceneType::Game, SceneChangeEffect::Color, Color{1, 0, 0, 0.5f});
  Settle();
  EXPECT_EQ(objects.fade->ImageColorFade->color, (Color{1, 0, 0, 0.5f}));
  // An alpha of 1e-6 is close enough to zero for the colour to be treated as all zero, so it
  // becomes opaque, while the half-transparent red above stays as given.
  Control().LoadScene(SceneType::Lobby, SceneChangeEffect::Color, Color{0, 0, 0, 1e-6f});
  Settle();
  EXPECT_FLOAT_EQ(objects.fade->ImageColorFade->color.a, 1.0f);
}

TEST_F(SceneFlowTest, NoEffectHidesAtOnceWithoutFade) {
  StartInLobby();
  journal.moments.clear();
  const double t0 = platform::Time::Elapsed();
  Control().LoadScene(SceneType::Game, SceneChangeEffect::None, Color{0, 0, 0, 0});
  // Without an effect the old scene is hidden during the LoadScene call itself, so the entry
  // exists before any frame and carries the time t0.
  ASSERT_NE(journal.Find("Lobby:hide-start"), nullptr);
  EXPECT_DOUBLE_EQ(journal.Find("Lobby:hide-start")->time, t0);
  Settle();
  EXPECT_FALSE(objects.fade->currentPanel);
  EXPECT_TRUE(input->IsEnabled());
}

TEST_F(SceneFlowTest, ChangeToTheSceneInFrontIsIgnored) {
  StartInLobby();
  journal.moments.clear();
  Control().LoadScene(SceneType::Lobby, SceneChangeEffect::Color, Color{0, 0, 0, 0});
  EXPECT_FALSE(Control().IsLoadingScene);
  EXPECT_TRUE(input->IsEnabled());
  app.StepFrames(5);
  EXPECT_TRUE(journal.moments.empty());
  EXPECT_EQ(builds["Lobby"], 1);
}

TEST_F(SceneFlowTest, GamePoolLoadsOncePerRun) {
  StartInLobby();
  GoTo(SceneType::Game);
  GoTo(SceneType::Lobby);
  GoTo(SceneType::Game);
  // The pool is loaded with the first game and stays loaded when the game is left, so two game
  // builds go with one pool build.
  EXPECT_EQ(builds["GamePool"], 1);
  EXPECT_EQ(builds["Game"], 2);
  EXPECT_TRUE(Control().isLoadGamePool);
  EXPECT_NE(platform::SceneManager::GetSceneByName("GamePool"), nullptr);
}

TEST_F(SceneFlowTest, LeavingTheGameStopsTheSecondSchedulerFirstAndTheLobbyStopsSounds) {
  int ticks = 0;
  onShow["Game"] = [&] {
    platform::SoundManager::Instance().PlaySound("GW_ingame_sfx_move", true);
    // The counter is passed as a parameter because a coroutine keeps its parameters in its frame,
    // while the captures of this temporary lambda would be gone once the statement ends. The
    // reference stays valid as ticks lives in the test.
    platform::RoutineRunner::Start([](int& n) -> platform::Routine {
      for (;;) {
        ++n;
        co_await platform::NextFrame();
      }
    }(ticks));
  };
  StartInLobby();
  GoTo(SceneType::Game);
  ASSERT_EQ(platform::RoutineRunner::Count(), 1u);
  std::size_t liveAtGameHideEnd = 99;
  journal.moments.clear();
  Control().LoadScene(SceneType::Lobby, SceneChangeEffect::Color, Color{0, 0, 0, 0});
  ASSERT_TRUE(app.StepUntil([&] {
    if (journal.Find("Game:hide-start") && liveAtGameHideEnd == 99)
      liveAtGameHideEnd = platform::RoutineRunner::Count();
    return Idle();
  }));
  EXPECT_EQ(platform::RoutineRunner::Count(), 0u);
  EXPECT_EQ(
      journal.Joined(),
      "Game:hide-start Game:hide-end Game:destroyed Lobby:awake Lobby:show-start Lobby:show-end");
  // A looping sound of the game plays until the lobby load stops every effect.
  EXPECT_EQ(journal.Find("Game:hide-end")->soundsPlaying, 1u);
  EXPECT_EQ(journal.Find("Lobby:awake")->soundsPlaying, 0u);
  const int frozen = ticks;
  app.StepFrames(3);
  EXPECT_EQ(ticks, frozen);
}

TEST_F(SceneFlowTest, KeptRootIsDeactivatedAndShownAgainOnReturn) {
  keep["Lobby"] = true;
  StartInLobby();
  // A Ref taken before leaving: if it still resolves afterwards, the kept root was deactivated and
  // not destroyed.
  platform::Ref<RecordingRoot> lobby = roots["Lobby"];
  GoTo(SceneType::Game);
  ASSERT_TRUE(lobby);
  EXPECT_FALSE(lobby->GetGameObject()->ActiveSelf());
  EXPECT_EQ(journal.Count("Lobby:destroyed"), 0);
  GoTo(SceneType::Lobby);
  EXPECT_EQ(builds["Lobby"], 1);
  EXPECT_TRUE(lobby->GetGameObject()->ActiveSelf());
  EXPECT_EQ(Control().CurrentScene, lobby.Get());
  EXPECT_EQ(journal.Count("Lobby:show-end"), 2);
  EXPECT_EQ(journal.Count("Game:destroyed"), 1);
}

TEST_F(SceneFlowTest, ReloadHidesTheGameOnceAndInputReturnsBeforeTheFinalFadeOut) {
  StartInLobby();
  GoTo(SceneType::Game);
  journal.moments.clear();
  bool inputBackWhileOpaque = false;
  bool sawInputOff = false;
  Control().ReloadGameScene();
  EXPECT_FALSE(input->IsEnabled());
  ASSERT_TRUE(app.StepUntil([&] {
    if (!input->IsEnabled()) sawInputOff = true;
    // A reload gives input back as the last fade-out starts, with alpha still above 0.99, whereas
    // an ordinary change waits until the fade-out is over. The result latches, so the later
    // transparent frames cannot undo it.
    if (sawInputOff && input->IsEnabled() && !inputBackWhileOpaque) {
      inputBackWhileOpaque =
          objects.fade->CurFadeState == FadeState::FadeOut && objects.fade->CurrentAlpha() > 0.99f;
    }
    return Idle();
  }));
  EXPECT_EQ(journal.Count("Game:hide-start"), 1);
  EXPECT_EQ(journal.Count("Game:hide-end"), 1);
  EXPECT_EQ(journal.Count("Game:destroyed"), 1);
  EXPECT_EQ(builds["Game"], 2);
  EXPECT_TRUE(inputBackWhileOpaque);
  EXPECT_EQ(Control().CurrentSceneType, SceneType::Game);
  // The reload does not count as leaving the game, so the scene before it is still the lobby and
  // not Game.
  EXPECT_EQ(Control().OldSceneType, SceneType::Lobby);
  EXPECT_FALSE(objects.fade->GetGameObject()->ActiveSelf());
}

TEST_F(SceneFlowTest, EditorTestPlayStaysATestPlayAcrossAReloadAndTheEditorIsKept) {
  editorFlagInSceneData = false;  // the scene data forgets the flag: the editor must survive anyway
  (void)platform::SceneManager::LoadSceneAdditive("MapTool");
  // The editor's Awake registers it with the controller during the load, so no LoadScene call is
  // needed to bring it to the front.
  ASSERT_EQ(Control().CurrentSceneType, SceneType::MapTool);
  GoTo(SceneType::Game);
  EXPECT_EQ(Control().OldSceneType, SceneType::MapTool);
  EXPECT_EQ(journal.Count("MapTool:destroyed"), 0);
  Control().ReloadGameScene();
  Settle();
  // If the reload put Game here, the game would no longer look like a test play started from the
  // editor.
  EXPECT_EQ(Control().OldSceneType, SceneType::MapTool);
  EXPECT_EQ(Control().CurrentSceneType, SceneType::Game);
  GoTo(SceneType::MapTool);
  EXPECT_EQ(builds["MapTool"], 1);
  EXPECT_EQ(journal.Count("MapTool:destroyed"), 0);
  EXPECT_EQ(Control().CurrentSceneType, SceneType::MapTool);
  EXPECT_EQ(journal.Count("MapTool:show-end"), 1);
}

TEST_F(SceneFlowTest, RequestDuringAChangeWaitsForIt) {
  StartInLobby();
  journal.moments.clear();
  Control().LoadScene(SceneType::Game, SceneChangeEffect::Color, Color{0, 0, 0, 0});
  app.StepFrames(10);  // mid fade-in
  // The lobby is still in front at this moment, yet the request is kept: whether it is needed is
  // decided when its turn comes, and by then the game is in front. The next request finds the
  // lobby there and is dropped.
  Control().LoadScene(SceneType::Lobby, SceneChangeEffect::Color, Color{0, 0, 0, 0});
  Control().LoadScene(SceneType::Lobby, SceneChangeEffect::Color,
                      Color{0, 0, 0, 0});  // ignored once in front
  bool inputSeenOn = false;
  ASSERT_TRUE(app.StepUntil([&] {
    inputSeenOn = inputSeenOn || input->IsEnabled();
    return Idle();
  }));
  EXPECT_EQ(
      journal.Joined(),
      "Lobby:hide-start Lobby:hide-end Lobby:destroyed Game:awake Game:show-start Game:show-end "
      "Game:hide-start Game:hide-end Game:destroyed Lobby:awake Lobby:show-start Lobby:show-end");
  EXPECT_EQ(Control().CurrentSceneType, SceneType::Lobby);
  EXPECT_EQ(builds["Lobby"], 2);
  EXPECT_TRUE(input->IsEnabled());
  EXPECT_FALSE(Control().IsLoadingScene);
  EXPECT_FALSE(objects.fade->GetGameObject()->ActiveSelf());
  EXPECT_EQ(platform::SceneManager::SceneCount(), 3);  // First, GamePool, Lobby
}

TEST_F(SceneFlowTest, ReloadRequestedDuringAChangeWaits) {
  StartInLobby();
  Control().LoadScene(SceneType::Game, SceneChangeEffect::Color, Color{0, 0, 0, 0});
  app.StepFrames(5);
  // Asked for while the lobby is still being left; it applies to the game once that is in front,
  // which gives one build for the change and one for the reload.
  Control().ReloadGameScene();
  Settle();
  EXPECT_EQ(builds["Game"], 2);
  EXPECT_EQ(journal.Count("Game:destroyed"), 1);
  EXPECT_EQ(journal.Count("Lobby:destroyed"), 1);
  EXPECT_TRUE(input->IsEnabled());
}

TEST_F(SceneFlowTest, TitleAtLevelOneGoesStraightIntoTheGame) {
  MapData::main.reset();
  const int starts = NetRequestLevelClearRateLog::levelStartRequests;
  GoTo(SceneType::Title, SceneChangeEffect::None);
  EXPECT_EQ(Control().CurrentSceneType, SceneType::Title);
  // Asks for the lobby, but from the title at level 1 the change ends in the game, with the map of
  // gid 1 in place.
  Control().LoadScene(SceneType::Lobby, SceneChangeEffect::None, Color{0, 0, 0, 0});
  Settle();
  EXPECT_EQ(Control().CurrentSceneType, SceneType::Game);
  ASSERT_NE(MapData::main, nullptr);
  EXPECT_EQ(MapData::main->gid, 1);
  EXPECT_EQ(NetRequestLevelClearRateLog::levelStartRequests, starts + 1);
  // MapData::main is shared by the whole process, so it is emptied again for the tests that
  // follow.
  MapData::main.reset();
  EXPECT_EQ(journal.Count("Lobby:show-start"), 0);  // the shortcut does not show the lobby
  EXPECT_TRUE(input->IsEnabled());
}

TEST_F(SceneFlowTest, SceneWithoutRootEndsNormally) {
  keep["Lobby"] = true;
  StartInLobby();
  platform::Ref<RecordingRoot> lobby = roots["Lobby"];
  journal.moments.clear();
  // The fixture registers no scene for this type. The change must still finish, returning input
  // and fading out, and the lobby stays current.
  Control().LoadScene(SceneType::LevelTestTool, SceneChangeEffect::Color, Color{0, 0, 0, 0});
  Settle();
  EXPECT_EQ(Control().CurrentSceneType, SceneType::Lobby);
  EXPECT_EQ(Control().CurrentScene, lobby.Get());
  // The kept lobby root is not taken for the new scene's root, cached under its type or shown.
  EXPECT_EQ(Control().dicAllSceneClass.count(SceneType::LevelTestTool), 0u);
  EXPECT_EQ(journal.Count("Lobby:show-start"), 0);
  EXPECT_TRUE(input->IsEnabled());
  EXPECT_FALSE(Control().IsLoadingScene);
  EXPECT_FALSE(objects.fade->GetGameObject()->ActiveSelf());
}

}  // namespace
}  // namespace plumvale::test

namespace plumvale::test {
namespace {

TEST_F(SceneFlowTest, TitleSceneShowsItsVersionAndAsksForTheLobby) {
  platform::Ref<SceneTitle> title;
  // Replaces the recording root from SetUp with the real SceneTitle, which asks for the lobby by
  // itself.
  platform::SceneManager::Register("Title", [&](platform::Scene&) {
    title = platform::GameObject::Create("SceneTitle")->AddComponent<SceneTitle>();
    title->DontDestroyAtSceneChange = true;  // kept, so the test can read its label afterwards
  });
  PlayerDataManager::Instance().CurrentLevelNo = 7;  // past level 1: no shortcut into the game
  GoTo(SceneType::Title, SceneChangeEffect::None);
  Settle();
  ASSERT_TRUE(title);
  EXPECT_EQ(title->TextVersion, "Ver : 1.0.0-.");
  EXPECT_EQ(Control().CurrentSceneType, SceneType::Lobby);
  EXPECT_EQ(Control().OldSceneType, SceneType::Title);
}

TEST_F(SceneFlowTest, RequestFromAShowRoutineRunsAfterTheChange) {
  StartInLobby();
  // Set before the game is visited, since the builder copies it into the root. The call comes from
  // within the running change, so it queues; the game finishes its show first and is hidden
  // exactly once.
  onShow["Game"] = [this] {
    Control().LoadScene(SceneType::Lobby, SceneChangeEffect::Color, Color{0, 0, 0, 0});
  };
  GoTo(SceneType::Game);
  Settle();
  EXPECT_EQ(Control().CurrentSceneType, SceneType::Lobby);
  EXPECT_EQ(Control().OldSceneType, SceneType::Game);
  EXPECT_EQ(journal.Count("Game:hide-start"), 1);
  EXPECT_EQ(journal.Count("Game:hide-end"), 1);
  EXPECT_TRUE(input->IsEnabled());
  EXPECT_FALSE(objects.fade->GetGameObject()->ActiveSelf());
}

TEST_F(SceneFlowTest, KeptGameReloadsFromTheCache) {
  keep["Game"] = true;
  StartInLobby();
  GoTo(SceneType::Game);
  journal.moments.clear();
  Control().ReloadGameScene();
  Settle();
  // The reload runs hide and show on the cached root, so one build goes with one hide and one show
  // in the cleared journal.
  EXPECT_EQ(builds["Game"], 1);
  EXPECT_EQ(builds["GamePool"], 1);
  EXPECT_EQ(journal.Count("Game:hide-start"), 1);
  EXPECT_EQ(journal.Count("Game:show-end"), 1);
  EXPECT_EQ(Control().CurrentSceneType, SceneType::Game);
  EXPECT_EQ(Control().OldSceneType, SceneType::Lobby);
  EXPECT_TRUE(roots["Game"]->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(input->IsEnabled());
  GoTo(SceneType::Lobby);
  EXPECT_EQ(Control().CurrentSceneType, SceneType::Lobby);
  EXPECT_FALSE(roots["Game"]->GetGameObject()->ActiveSelf());
  GoTo(SceneType::Game);
  EXPECT_EQ(builds["Game"], 1);
  EXPECT_TRUE(roots["Game"]->GetGameObject()->ActiveSelf());
}

TEST_F(SceneFlowTest, KeptLobbyAcrossAReloadComesBackOnce) {
  keep["Lobby"] = true;
  StartInLobby();
  GoTo(SceneType::Game);
  Control().ReloadGameScene();
  Settle();
  EXPECT_EQ(Control().OldSceneType, SceneType::Lobby);
  // Reloading the game must not wake the kept lobby; it stays inactive until it is asked for.
  EXPECT_FALSE(roots["Lobby"]->GetGameObject()->ActiveSelf());
  GoTo(SceneType::Lobby);
  EXPECT_EQ(builds["Lobby"], 1);
  EXPECT_TRUE(roots["Lobby"]->GetGameObject()->ActiveSelf());
  EXPECT_EQ(Control().CurrentScene, roots["Lobby"].Get());
  EXPECT_TRUE(input->IsEnabled());
}

TEST_F(SceneFlowTest, TwoReloadsInARowEachReloadOnce) {
  StartInLobby();
  GoTo(SceneType::Game);
  Control().ReloadGameScene();
  app.StepFrames(3);
  // The first reload is only three frames old. The second waits and then runs in full, so the
  // builds are 1 + 1 + 1 = 3 and two games are destroyed.
  Control().ReloadGameScene();
  Settle();
  EXPECT_EQ(builds["Game"], 3);
  EXPECT_EQ(journal.Count("Game:destroyed"), 2);
  EXPECT_EQ(Control().OldSceneType, SceneType::Lobby);
  EXPECT_TRUE(input->IsEnabled());
  // First, GamePool and the current Game; the lobby was not kept and the replaced games were
  // unloaded.
  EXPECT_EQ(platform::SceneManager::SceneCount(), 3);
}

TEST_F(SceneFlowTest, TitleShortcutKeepsInputOffAndTheChangeFlagSetUntilTheGameIsShown) {
  GoTo(SceneType::Title, SceneChangeEffect::None);
  Control().LoadScene(SceneType::Lobby, SceneChangeEffect::None, Color{0, 0, 0, 0});
  bool gap = false;
  ASSERT_TRUE(app.StepUntil([&] {
    // Until the game has finished its show, input must stay off and the loading flag set in each
    // step. The jump passes from one target to another, and a short opening between them would let
    // the player act.
    if (Control().CurrentSceneType != SceneType::Game || !journal.Find("Game:show-end")) {
      gap = gap || input->IsEnabled() || !Control().IsLoadingScene;
    }
    return Idle();
  }));
  EXPECT_FALSE(gap);
  EXPECT_EQ(builds["GamePool"], 1);
  // The lobby counts as the previous scene even though it was requested and never shown.
  EXPECT_EQ(Control().OldSceneType, SceneType::Lobby);
  EXPECT_TRUE(input->IsEnabled());
}

}  // namespace
}  // namespace plumvale::test
