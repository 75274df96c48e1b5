/*
 * Checks that a scene singleton which calls its own Instance during initialization gets itself
 * back and does not cause a second object to be made.
 */
#include <gtest/gtest.h>

#include "core/di/light_scene_context.h"
#include "core/di/scene_singleton.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/scene.h"
#include "support/headless_app.h"

namespace plumvale {
namespace {

// A manager that reaches for its own Instance while it initializes, as many managers do.
class SelfReadingManager : public SceneSingleton<SelfReadingManager> {
 public:
  static inline int made = 0;
  SelfReadingManager* seenAtInit = nullptr;
  void OnInitialized() override { seenAtInit = &Instance(); }

 protected:
  void Awake() override {
    // Counted ahead of the base Awake, so an object is counted whatever that call does with it.
    ++made;
    SceneSingleton<SelfReadingManager>::Awake();
  }
};

class ReviewWiring : public test::AppTest {};

TEST_F(ReviewWiring, ManagerReadingItselfWhileInitializingStaysSingle) {
  // The counter is static and would carry over between runs in one process.
  SelfReadingManager::made = 0;
  app.BuildScene("First", [](platform::Scene&) {
    platform::GameObject::Create("SceneContext")->AddComponent<LightSceneContext>();
  });
  SelfReadingManager& first = SelfReadingManager::Instance();
  EXPECT_EQ(SelfReadingManager::made, 1);
  EXPECT_EQ(first.seenAtInit, &first);
  EXPECT_EQ(&SelfReadingManager::Instance(), &first);
}

}  // namespace
}  // namespace plumvale
