#include "app/play_start.h"

#include <memory>
#include <optional>
#include <string>

#include <array>
#include <vector>

#include "app/board_backdrop.h"
#include "board/board_manager.h"
#include "board/slot.h"
#include "effects/bomb_mix_effect.h"
#include "level/level_table_loader.h"
#include "level/map_data.h"
#include "pieces/chip.h"
#include "platform/input/input.h"
#include "platform/input/input_event.h"
#include "platform/random/random.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/component.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/log.h"
#include "platform/runtime/scene.h"
#include "play/animation_assistant.h"
#include "play/game_main.h"
#include "play/scene_game.h"
#include "play/trial_swaps.h"
#include "ui/ui_manager.h"

namespace plumvale::app {

namespace {

// Starts the current level once the scene's managers are awake, as the scene's show hook does.
class PlayStarter : public platform::Component {
 protected:
  void Start() override {
    if (GameMain::main == nullptr || MapData::main == nullptr) {
      platform::Log::Error("play start: the game scene has no level controller or no level");
      return;
    }
    // As the lobby does before it loads the game scene.
    GameMain::CompleteGameStart();
    GameMain::main->StartProto(MapData::main);
    platform::Log::Info("play start: level " + std::to_string(MapData::main->gid) + " started");
  }
};

void BuildScene() {
  CreateBoardCameraAndBackdrop();
  SceneGame::Populate(false);
  // The interface hub lives in the first scene of a normal start; this start has none, and the
  // back key and the coin flights need it.
  UIManager::Instance();
  platform::GameObject::Create("PlayStarter")->AddComponent<PlayStarter>();
}

// Plays by itself through the pointer, as a player would: when the board takes input it drags a
// chip of a swap that makes a line (found by trying swaps). For runs without a person at the mouse.
class PlayAutopilot : public platform::Component {
 protected:
  void Update() override {
    GameMain* g = GameMain::main;
    if (g == nullptr || BoardManager::main == nullptr || AnimationAssistant::main == nullptr)
      return;
    if (stage_ == 1) {
      platform::Input::Feed(platform::InputEvent::MouseMove(to_.x, to_.y));
      stage_ = 2;
      return;
    }
    if (stage_ == 2) {
      platform::Input::Feed(platform::InputEvent::MouseUp(to_.x, to_.y));
      stage_ = 0;
      wait_ = 10;
      return;
    }
    if (wait_ > 0) {
      --wait_;
      return;
    }
    if (!g->isPlaying || !g->isTurnResultEnd || !g->CanIWait() || g->isGameResult ||
        AnimationAssistant::main->Swaping()) {
      return;
    }
    platform::Camera* cam = platform::Camera::main();
    if (cam == nullptr) return;
    const std::optional<TrialSwap> pick = PickLineMakingSwap();
    if (!pick) return;
    const TrialSwap& m = *pick;
    const platform::Vec3 a = cam->WorldToScreenPoint(BoardManager::main->GetSlotPosition(m.x, m.y));
    const platform::Vec3 b =
        cam->WorldToScreenPoint(BoardManager::main->GetSlotPosition(m.nx, m.ny));
    to_ = {b.x, b.y};
    platform::Input::Feed(platform::InputEvent::MouseMove(a.x, a.y));
    platform::Input::Feed(platform::InputEvent::MouseDown(a.x, a.y));
    stage_ = 1;
  }

 private:
  int stage_ = 0;
  int wait_ = 0;
  platform::Vec2 to_{};
};

}  // namespace

void EnablePlayAutopilot() {
  platform::GameObject::Create("PlayAutopilot")->AddComponent<PlayAutopilot>();
}

void RegisterPlayStartScene() {
  SceneGame::RegisterTemplates();
  platform::SceneManager::Register(PLAY_START_SCENE, [](platform::Scene&) { BuildScene(); });
}

bool PlayFinished() { return GameMain::main != nullptr && GameMain::main->isGameResult; }

}  // namespace plumvale::app
