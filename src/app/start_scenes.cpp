#include "app/start_scenes.h"

#include <string>

#include "composition/first_scene_objects.h"
#include "core/debug/debug.h"
#include "core/scenes/scene_class.h"
#include "core/scenes/scene_control_manager.h"
#include "core/scenes/scene_first_load.h"
#include "platform/render/camera.h"
#include "platform/routine/routine.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/scene.h"
#include "platform/runtime/vec.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/lobby/lobby_templates.h"
#include "ui/lobby/scene_lobby.h"

namespace plumvale::app {

namespace {

int g_changes = 0;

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
    if (!control.IsLoadingScene)
      control.LoadScene(next, SceneChangeEffect::Color, platform::Color{0, 0, 0, 0});
  }
};

// A camera that clears to the scene's colour and a label with its name.
void BuildPlaceholderView(platform::GameObject* root, const std::string& name,
                          platform::Color background) {
  platform::GameObject* camObject = platform::GameObject::Create("Camera", root);
  camObject->GetTransform().SetLocalPosition({0, 0, -10});
  auto* cam = camObject->AddComponent<platform::Camera>();
  cam->orthographicSize = 6.4f;
  cam->clearFlags = platform::CameraClearFlags::SolidColor;
  cam->backgroundColor = background;
  cam->isMainCamera = true;

  platform::GameObject* canvasObject = platform::GameObject::Create("Canvas", root);
  auto* canvas = canvasObject->AddComponent<platform::Canvas>();
  canvas->renderMode = platform::RenderMode::ScreenSpaceOverlay;
  canvasObject->AddComponent<platform::CanvasScaler>()->referenceResolution = {720, 1280};
  platform::GameObject* labelObject = platform::GameObject::Create("Label", canvasObject);
  platform::RectTransform* rt = platform::RectOf(labelObject);
  rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
  rt->sizeDelta = {600, 120};
  rt->SetAnchoredPosition({0, 0});
  auto* label = labelObject->AddComponent<platform::Text>();
  label->text = name;
  label->fontSize = 72;
  label->alignment = platform::TextAnchor::MiddleCenter;
  label->raycastTarget = false;
}

// Counts a shown lobby as one finished scene change.
class LobbyShowCounter : public platform::Component {
 protected:
  void Start() override { ++g_changes; }
};

void RegisterPlaceholder(const std::string& name, SceneType next, platform::Color background) {
  platform::SceneManager::Register(name, [name, next, background](platform::Scene&) {
    platform::GameObject* go = platform::GameObject::Create("Scene" + name);
    auto* root = go->AddComponent<PlaceholderRoot>();
    root->next = next;
    BuildPlaceholderView(go, name, background);
  });
}

}  // namespace

void RegisterStartScenes() {
  g_changes = 0;
  platform::SceneManager::Register("FirstLoad", [](platform::Scene&) {
    BuildFirstSceneObjects();
    platform::GameObject::Create("SceneFirstLoad")->AddComponent<SceneFirstLoad>();
  });
  // Build index 1 is the title scene; nothing asks for it.
  platform::SceneManager::Register("Title", [](platform::Scene&) {});
  LobbyTemplates::RegisterAll();
  platform::SceneManager::Register(LobbyTemplates::SCENE_NAME, [](platform::Scene&) {
    LobbyTemplates::Populate()->GetGameObject()->AddComponent<LobbyShowCounter>();
  });
  platform::SceneManager::Register("GamePool",
                                   [](platform::Scene&) { platform::GameObject::Create("Pools"); });
  RegisterPlaceholder("Game", SceneType::Lobby, platform::Color{0.15f, 0.4f, 0.3f, 1.0f});
}

void LoadFirstScene() { (void)platform::SceneManager::LoadSceneAdditive("FirstLoad"); }

int CompletedSceneChanges() { return g_changes; }

}  // namespace plumvale::app
