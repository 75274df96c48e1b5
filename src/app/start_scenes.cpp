#include "app/start_scenes.h"

#include <string>

#include "core/debug/debug.h"
#include "core/first_scene_objects.h"
#include "core/scene_class.h"
#include "core/scene_control_manager.h"
#include "platform/routine/routine.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/scene.h"
#include "platform/runtime/vec.h"

namespace plumvale::app {

namespace {

int g_changes = 0;

// Root of the first scene: marks it as the scene in front and asks for the lobby without a fade.
class StartRoot : public SceneClass {
 protected:
  void Awake() override {
    SceneClass::Awake();
    SceneControlManager& control = SceneControlManager::Instance();
    control.CurrentSceneType = SceneType::FirstLoad;
    control.LoadScene(SceneType::Lobby, SceneChangeEffect::None, platform::Color{0, 0, 0, 0});
  }
};

// Stand-in root of the lobby and game scenes: after a moment it asks for the other one.
class PlaceholderRoot : public SceneClass {
 public:
  SceneType next = SceneType::None;
  float stay = 1.0f;

  platform::Routine OnSceneShow() override {
    ++g_changes;
    Debug::LogFormat("placeholder scene {0} shown", GetGameObject()->GetName());
    StartRoutine(HandOver());
    co_await platform::NextFrame();
  }

 private:
  platform::Routine HandOver() {
    co_await platform::Seconds(stay);
    SceneControlManager& control = SceneControlManager::Instance();
    if (!control.IsLoadingScene) control.LoadScene(next, SceneChangeEffect::Color, platform::Color{0, 0, 0, 0});
  }
};

void RegisterPlaceholder(const std::string& name, SceneType next) {
  platform::SceneManager::Register(name, [name, next](platform::Scene&) {
    auto* root = platform::GameObject::Create("Scene" + name)->AddComponent<PlaceholderRoot>();
    root->next = next;
  });
}

}  // namespace

void RegisterStartScenes() {
  g_changes = 0;
  platform::SceneManager::Register("FirstLoad", [](platform::Scene&) {
    BuildFirstSceneObjects();
    platform::GameObject::Create("SceneFirstLoad")->AddComponent<StartRoot>();
  });
  // Build index 1 is the title scene; nothing asks for it.
  platform::SceneManager::Register("Title", [](platform::Scene&) {});
  RegisterPlaceholder("Lobby", SceneType::Game);
  platform::SceneManager::Register("GamePool", [](platform::Scene&) { platform::GameObject::Create("Pools"); });
  RegisterPlaceholder("Game", SceneType::Lobby);
}

void LoadFirstScene() { (void)platform::SceneManager::LoadSceneAdditive("FirstLoad"); }

int CompletedSceneChanges() { return g_changes; }

}  // namespace plumvale::app
