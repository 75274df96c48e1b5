/*
 * Registers the builders of the first-load, title, lobby and game scenes and counts how often the
 * lobby has been shown. Registration builds no scene; each builder runs when its scene is loaded.
 * RegisterStartScenes has to come before LoadFirstScene, which asks for its scene by name.
 */
#include "app/start_scenes.h"

#include "app/board_backdrop.h"
#include "composition/first_scene_objects.h"
#include "flow/scenes/scene_first_load.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/scene.h"
#include "play/scene_game.h"
#include "ui/lobby/lobby_templates.h"
#include "ui/lobby/scene_lobby.h"

namespace plumvale::app {

namespace {

// Raised by LobbyShowCounter and set back to 0 by RegisterLobbyScene.
int g_changes = 0;

// Counts a shown lobby as one finished scene change.
class LobbyShowCounter : public platform::Component {
 protected:
  // Every load of the lobby adds a new counter, so coming back to it counts again.
  void Start() override { ++g_changes; }
};

}  // namespace

void RegisterStartScenes() {
  platform::SceneManager::Register("FirstLoad", [](platform::Scene&) {
    BuildFirstSceneObjects();
    platform::GameObject::Create("SceneFirstLoad")->AddComponent<SceneFirstLoad>();
  });
  // Build index 1 is the title scene; nothing asks for it.
  platform::SceneManager::Register("Title", [](platform::Scene&) {});
  RegisterLobbyScene();
  RegisterGameScene(true);
}

void RegisterLobbyScene() {
  g_changes = 0;
  LobbyTemplates::RegisterAll();
  platform::SceneManager::Register(LobbyTemplates::SCENE_NAME, [](platform::Scene&) {
    LobbyTemplates::Populate()->GetGameObject()->AddComponent<LobbyShowCounter>();
  });
}

void RegisterGameScene(bool withCamera) {
  platform::SceneManager::Register("GamePool",
                                   [](platform::Scene&) { platform::GameObject::Create("Pools"); });
  // The game scene's templates; its builder is the one below.
  SceneGame::RegisterScene();
  // The flag is captured by value because the builder runs after this function has returned.
  platform::SceneManager::Register("Game", [withCamera](platform::Scene&) {
    if (withCamera) CreateBoardCameraAndBackdrop();
    SceneGame::Populate(false);
  });
}

void LoadFirstScene() { (void)platform::SceneManager::LoadSceneAdditive("FirstLoad"); }

int CompletedSceneChanges() { return g_changes; }

}  // namespace plumvale::app
