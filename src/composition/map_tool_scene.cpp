/*
 * Ties scene names to the builders that fill them. In the editor scene the shared managers are
 * made before the editor's own objects; "GamePool" gets a single root object, "Pools".
 */
#include "composition/map_tool_scene.h"

#include "composition/first_scene_objects.h"
#include "editor/scene_map_tool.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/scene.h"
#include "play/scene_game.h"

namespace quillon::gw::maptool {

void RegisterMapToolScene() {
  platform::SceneManager::Register(MAP_TOOL_SCENE, [](platform::Scene&) {
    plumvale::BuildFirstSceneObjects();
    BuildMapToolSceneObjects();
  });
  plumvale::SceneGame::RegisterScene();
  platform::SceneManager::Register("GamePool",
                                   [](platform::Scene&) { platform::GameObject::Create("Pools"); });
}

}  // namespace quillon::gw::maptool
