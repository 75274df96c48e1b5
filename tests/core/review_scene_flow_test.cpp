/*
 * Drives the scene controller through requests that overlap a running change, reloads with kept
 * roots, and the title's jump into the game. Each test brings scenes to the front with the
 * fixture's helpers, steps the app until the controller is idle, then checks the journal, the
 * build counts or the controller's state. The onShow and keep settings are read when a scene is
 * built, so they are set before the first visit to it.
 */
#include "core/scene_flow_fixture.h"

namespace plumvale::test {
namespace {

using platform::Color;

TEST_F(SceneFlowTest, RequestFromAShowRoutineRunsAfterTheChange) {
  StartInLobby();
  // This request arrives while the change to the game is still running, so it has to wait until
  // the game is shown before the lobby replaces it.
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
  // Still the one build from the first visit: a kept root is hidden and shown again instead of
  // being built anew.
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
  Control().ReloadGameScene();
  Settle();
  // One build from the first visit plus one for each reload; merging the requests would give 2.
  EXPECT_EQ(builds["Game"], 3);
  EXPECT_EQ(journal.Count("Game:destroyed"), 2);
  EXPECT_EQ(Control().OldSceneType, SceneType::Lobby);
  EXPECT_TRUE(input->IsEnabled());
  EXPECT_EQ(platform::SceneManager::SceneCount(), 3);
}

TEST_F(SceneFlowTest, TitleShortcutKeepsInputOffAndTheChangeFlagSetUntilTheGameIsShown) {
  GoTo(SceneType::Title, SceneChangeEffect::None);
  Control().LoadScene(SceneType::Lobby, SceneChangeEffect::None, Color{0, 0, 0, 0});
  bool gap = false;
  ASSERT_TRUE(app.StepUntil([&] {
    if (Control().CurrentSceneType != SceneType::Game || !journal.Find("Game:show-end")) {
      // Sampled on each step, as a gap lasting one frame would be gone by the final checks.
      gap = gap || input->IsEnabled() || !Control().IsLoadingScene;
    }
    return Idle();
  }));
  EXPECT_FALSE(gap);
  EXPECT_EQ(builds["GamePool"], 1);
  EXPECT_EQ(Control().OldSceneType, SceneType::Lobby);
  EXPECT_TRUE(input->IsEnabled());
}

}  // namespace
}  // namespace plumvale::test
