/*
 * Sets up, starts and tears down the game scene. RegisterScene runs once beforehand to register
 * the templates and the builder; building the scene then calls Populate, which creates the objects
 * that OnSceneShow relies on. OnSceneShow makes the playing pool and hands the current level
 * record to the level controller. Leaving takes two steps: the board and pooled objects go first,
 * and the pool objects themselves are destroyed at the end.
 */
#include "play/scene_game.h"

#include "board/board_manager.h"
#include "board/board_templates.h"
#include "core/scenes/scene_control_manager.h"
#include "core/scenes/scene_type.h"
#include "core/spawn/pool_registry.h"
#include "core/util/global_setting.h"
#include "effects/animation_controller.h"
#include "level/map_data.h"
#include "pieces/crush_templates.h"
#include "platform/pool/object_pool.h"
#include "platform/render/camera.h"
#include "platform/render/camera_resolution.h"
#include "platform/render/text_mesh.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/scene.h"
#include "platform/runtime/templates.h"
#include "platform/runtime/time.h"
#include "play/animation_assistant.h"
#include "play/board_scene.h"
#include "play/control_assistant.h"
#include "play/game_main.h"
#include "services/ads/ads_manager.h"
#include "ui/hud/c_panel_game_ui.h"
#include "ui/localisation/localizing_string_manager.h"
#include "ui/popups/level_flow_templates.h"

namespace plumvale {

// The pool is instantiated before StartProto so that it exists when the level starts. If the
// template is not registered, the reference stays empty and the level starts all the same.
platform::Routine SceneGame::OnSceneShow() {
  platform::Time::SetTargetFrameRate(GlobalSetting::LOW_FPS);
  if (platform::Templates::Has(PoolGamePlayingTemplate)) {
    ObjPoolGamePlaying = platform::Instantiate(PoolGamePlayingTemplate);
  }
  // Whoever chose the level handed over a record not yet played (MapData::InstallMain); from the
  // editor it is the edited level as it stands.
  GameMain* game = GameMain::main;
  // Without a controller or a level record the scene is still shown, but no level starts.
  if (game != nullptr && MapData::main != nullptr) {
    game->StartProto(MapData::main);
    if (SceneControlManager::Instance().OldSceneType == SceneType::MapTool) ApplyEditorCameraStep();
  }
  AdsManager::Instance().ShowBanner(false);
  co_await platform::NextFrame();
}

// Changes only a main camera whose resolution component has the editor's target of 1900 by 900;
// any other camera keeps its scale.
void SceneGame::ApplyEditorCameraStep() {
  platform::Camera* camera = platform::Camera::main();
  if (camera == nullptr) return;
  auto* resolution = camera->GetGameObject()->GetComponent<platform::CameraResolution>();
  if (resolution != nullptr && resolution->HasTarget(EDITOR_TARGET_WIDTH, EDITOR_TARGET_HEIGHT))
    resolution->pixelsPerMeter = EDITOR_PIXELS_PER_METER;
}

void SceneGame::OnSceneHideStart() {
  // The board is removed before the pools are emptied, so its own removal runs while the pooled
  // pieces are still out.
  if (BoardManager::main != nullptr) BoardManager::main->RemoveBoard();
  if (PoolRegistry::IsEnablePoolGameEffect()) PoolRegistry::PoolGameEffect().DespawnAll();
  if (PoolRegistry::IsEnablePoolGameBlocks()) PoolRegistry::PoolGameBlocks().DespawnAll();
}

// Each reference is tested because its pool may never have been made; OnSceneShow fills only the
// first of the three.
void SceneGame::OnSceneHideEnd() {
  if (ObjPoolGamePlaying) platform::Destroy(ObjPoolGamePlaying.Get());
  if (ObjPoolGameCharacterEffectGretel) platform::Destroy(ObjPoolGameCharacterEffectGretel.Get());
  if (ObjPoolGameCharacterEffectWitch) platform::Destroy(ObjPoolGameCharacterEffectWitch.Get());
}

// BoardScene::Populate has to come first, because the input and animation components are attached
// to the level controller's object when there is one. A plain object takes its place otherwise.
void SceneGame::Populate(bool withCamera) {
  BoardScene::Populate();
  platform::GameObject* root =
      GameMain::main != nullptr ? GameMain::main->GetGameObject() : nullptr;
  if (root == nullptr) root = platform::GameObject::Create("GameMain");
  root->AddComponent<ControlAssistant>();
  root->AddComponent<AnimationAssistant>();
  root->AddComponent<AnimationController>();
  if (withCamera) {
    auto* cam = platform::GameObject::Create("GameCamera")->AddComponent<platform::Camera>();
    cam->isMainCamera = true;
    // The board of 9 cells, with room for the display above and below.
    cam->orthographicSize = 640.0f;
    cam->clearFlags = platform::CameraClearFlags::SolidColor;
  }
  platform::GameObject::Create("CPanelGameUI")->AddComponent<CPanelGameUI>();
  platform::GameObject::Create("SceneGame")->AddComponent<SceneGame>();
}

void SceneGame::RegisterTemplates() {
  struct TextEffect {
    const char* templateName;
    const char* key;
  };
  static constexpr TextEffect TEXTS[] = {
      {"Eff_txt_5move", "GAME_BANNER_5MOVES"},
      {"Eff_txt_shuffle", "GAME_BANNER_SHUFFLE"},
      {"Eff_txt_sweet_party", "GAME_BANNER_SWEET_PARTY"},
  };
  for (const TextEffect& t : TEXTS) {
    // A name that is already registered keeps its template, so calling this twice is harmless and
    // a template registered earlier wins over the plain text built here.
    if (platform::Templates::Has(t.templateName)) continue;
    // The builder runs long after this loop, so it captures its own copies of the strings.
    const std::string name = t.templateName;
    const std::string key = t.key;
    platform::Templates::Register(name, [name, key] {
      auto* go = platform::GameObject::Create(name);
      auto* label = go->AddComponent<platform::TextMesh>();
      // Looked up when the object is built, not at registration, so the text follows the language
      // in use at that time.
      label->text = LocalizingStringManager::Instance().GetLangValue(key);
      label->characterSize = 72.0f;
      label->bold = true;
      label->color = platform::Color{1.0f, 0.92f, 0.45f, 1.0f};
      label->outlineWidth = 4.0f;
      label->outlineColor = platform::Color{0.35f, 0.12f, 0.3f, 1.0f};
      label->sortingOrder = 1000;
      return go;
    });
  }
}

void SceneGame::RegisterScene() {
  BoardTemplates::RegisterAll();
  CrushTemplates::RegisterAll();
  RegisterTemplates();
  LevelFlowTemplates::RegisterMissing();
  // Populate is called with its default argument, so a scene built this way gets its own main
  // camera.
  platform::SceneManager::Register("Game", [](platform::Scene&) { Populate(); });
}

}  // namespace plumvale
