#include "app/board_start.h"

#include <string>

#include "app/board_backdrop.h"
#include "board/board_manager.h"
#include "board/board_templates.h"
#include "board/bomb_clicker.h"
#include "level/map_data.h"
#include "platform/runtime/component.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/log.h"
#include "platform/runtime/scene.h"
#include "play/animation_assistant.h"
#include "play/board_scene.h"
#include "play/game_main.h"

namespace plumvale::app {

namespace {

// Builds the board once the scene's managers are awake.
class BoardStarter : public platform::Component {
 protected:
  void Start() override {
    const int gid = MapData::main != nullptr ? MapData::main->gid : 0;
    if (MapData::main == nullptr || BoardManager::main == nullptr ||
        !BoardManager::main->StartBoard()) {
      platform::Log::Error("board start: level " + std::to_string(gid) + " could not be built");
      return;
    }
    platform::Log::Info("board start: level " + std::to_string(gid) + " built");
  }
};

}  // namespace

void RegisterBoardStartScene() {
  platform::SceneManager::Register(BOARD_START_SCENE, [](platform::Scene&) {
    BoardScene::Populate();
    // Teleport cells hand their chips over through the controller's teleport animation.
    if (GameMain::main != nullptr)
      GameMain::main->GetGameObject()->AddComponent<AnimationAssistant>();
    CreateBoardCameraAndBackdrop();
    auto* starter = platform::GameObject::Create("BoardStarter");
    starter->AddComponent<BoardStarter>();
    starter->AddComponent<BombClicker>();  // development aid: a click sets a special off
  });
}

bool BoardStartBuilt() { return BoardManager::main != nullptr && BoardManager::main->slotGroup; }

}  // namespace plumvale::app
