/*
 * Checks scene loading and unloading, which scene owns a new object, and how name lookup follows
 * activity. Scenes are described by builder callbacks, registered by name and run when the scene
 * loads; hooks of the objects they create wait until the builder is done. Loading takes effect
 * within the call, whereas unloading hides the scene at once and destroys its objects when the
 * frame ends.
 */
#include <gtest/gtest.h>

#include "platform/runtime/game_object.h"
#include "platform/runtime/scene.h"
#include "support/headless_app.h"
#include "support/log_capture.h"
#include "support/recorder.h"

namespace plumvale::test {
namespace {

using platform::GameObject;
using platform::Ref;
using platform::SceneManager;

struct LogHolder {
  HookLog log;
};
// LogHolder comes first so that it is destroyed last; recorders may still write to the log while
// the app goes down.
class SceneTest : protected LogHolder, public AppTest {};

TEST_F(SceneTest, BuilderObjectsBelongToTheirSceneAndWakeWhenWhole) {
  struct Root : platform::Component {
    // Starts at -1 so that an Awake that never ran can't be mistaken for one that saw no children.
    int children = -1;
    void Awake() override { children = GetTransform().ChildCount(); }
  };
  Root* root = nullptr;
  auto* first = app.BuildScene("First", [&](platform::Scene&) {
    auto* go = GameObject::Create("FirstRoot");
    root = go->AddComponent<Root>();
    GameObject::Create("a", go);
    GameObject::Create("b", go);
  });
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetName(), "First");
  EXPECT_EQ(first->BuildIndex(), 0);
  ASSERT_EQ(first->GetRootGameObjects().size(), 1u);
  EXPECT_EQ(root->GetGameObject()->GetScene(), first);
  // Both children were created after Root was attached, so a count of 2 means Awake waited for the
  // builder to finish.
  EXPECT_EQ(root->children, 2);
  EXPECT_EQ(SceneManager::GetSceneByName("First"), first);
}

TEST_F(SceneTest, FirstSceneStaysLoaded) {
  app.BuildScene("First", [](platform::Scene&) { GameObject::Create("keep"); });
  LogCapture logs;
  auto op = SceneManager::UnloadScene("First");
  // The refused unload hands back an operation that is already done, so a caller waiting on it
  // won't hang; the refusal shows only as one logged error.
  EXPECT_TRUE(op.IsDone());
  app.StepFrames(1);
  EXPECT_NE(GameObject::Find("keep"), nullptr);
  EXPECT_EQ(logs.errors.size(), 1u);
}

TEST_F(SceneTest, UnloadDestroysAtFrameEndAndPersistentObjectsSurvive) {
  // Level must not be the first scene, since that one can't be unloaded.
  app.BuildScene("First", [](platform::Scene&) {});
  Ref<GameObject> inLevel, kept;
  SceneManager::Register("Level", [&](platform::Scene&) {
    inLevel = GameObject::Create("levelThing");
    inLevel->AddComponent<Recorder>(&log);
    auto* manager = GameObject::Create("manager");
    // Takes the manager out of Level's fate, though Level's own builder created it.
    GameObject::DontDestroyOnLoad(manager);
    kept = manager;
  });
  SceneManager::LoadSceneAdditive("Level");
  EXPECT_EQ(SceneManager::SceneCount(), 2);
  auto op = SceneManager::UnloadScene("Level");
  EXPECT_TRUE(inLevel) << "objects stay until the frame ends";
  // The scene can't be found by name as soon as the unload is requested, even though its objects
  // live on until the step below.
  EXPECT_EQ(SceneManager::GetSceneByName("Level"), nullptr);
  app.StepFrames(1);
  EXPECT_TRUE(op.IsDone());
  EXPECT_FALSE(inLevel);
  EXPECT_TRUE(kept);
  // The surviving manager doesn't count as a scene of its own.
  EXPECT_EQ(SceneManager::SceneCount(), 1);
  EXPECT_EQ(log.Joined(), "awake enable start disable destroy");
}

TEST_F(SceneTest, LoadByBuildIndexAndUnknownNames) {
  SceneManager::Register("Zero", [](platform::Scene&) {});
  SceneManager::Register("One", [](platform::Scene&) { GameObject::Create("oneRoot"); });
  SceneManager::LoadSceneAdditive("Zero");
  // Build indices follow registration order from 0, so 1 means "One".
  auto op = SceneManager::LoadSceneAdditive(1);
  ASSERT_NE(op.GetScene(), nullptr);
  EXPECT_EQ(op.GetScene()->GetName(), "One");
  EXPECT_NE(GameObject::Find("oneRoot"), nullptr);
  LogCapture logs;
  EXPECT_TRUE(SceneManager::LoadSceneAdditive("Missing").IsDone());
  EXPECT_EQ(SceneManager::LoadSceneAdditive("Missing").GetScene(), nullptr);
  // Each of the two failed loads logs its own error.
  EXPECT_EQ(logs.errors.size(), 2u);
}

TEST_F(SceneTest, DeactivatedSceneRootHidesFromFindAndComesBack) {
  app.BuildScene("First", [](platform::Scene&) {});
  SceneManager::Register("Lobby", [&](platform::Scene&) {
    auto* root = GameObject::Create("LobbyRoot");
    GameObject::Create("Panel", root)->AddComponent<Recorder>(&log);
  });
  auto* lobby = SceneManager::LoadSceneAdditive("Lobby").GetScene();
  GameObject* root = lobby->GetRootGameObjects().front();
  EXPECT_NE(GameObject::Find("Panel"), nullptr);
  EXPECT_NE(GameObject::Find("LobbyRoot/Panel"), nullptr);
  root->SetActive(false);
  // Panel's own flag is still on; the inactive root above it is enough to hide it from Find.
  EXPECT_EQ(GameObject::Find("Panel"), nullptr);
  root->SetActive(true);
  EXPECT_NE(GameObject::Find("Panel"), nullptr);
  EXPECT_EQ(log.Joined(), "awake enable disable enable");
}

TEST_F(SceneTest, ObjectsCreatedOutsideBuildersGoToActiveScene) {
  auto* first = app.BuildScene("First", [](platform::Scene&) {});
  SceneManager::Register("Second", [](platform::Scene&) {});
  auto* second = SceneManager::LoadSceneAdditive("Second").GetScene();
  EXPECT_EQ(GameObject::Create("x")->GetScene(), first);
  // Loading additively left First active, so x went there. From this call on, new objects land in
  // Second.
  SceneManager::SetActiveScene(second);
  EXPECT_EQ(GameObject::Create("y")->GetScene(), second);
}

}  // namespace
}  // namespace plumvale::test
