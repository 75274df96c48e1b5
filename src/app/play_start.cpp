#include "app/play_start.h"

#include <memory>
#include <optional>
#include <string>

#include <array>
#include <vector>

#include "app/board_backdrop.h"
#include "app/start_scenes.h"
#include "board/board_manager.h"
#include "board/slot.h"
#include "composition/first_scene_objects.h"
#include "core/scenes/scene_control_manager.h"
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
#include "ui/popup_manager.h"
#include "ui/popups/popup_game_start.h"
#include "ui/ui_manager.h"

namespace plumvale::app {

namespace {

// The self-playing start has won its level and is offered the next one: its run is over.
bool nextLevelOffered = false;
// The level as it stood when the self-playing start left its result popup.
std::optional<SelfPlayResult> resultAtPopup;

void KeepResult() {
  if (GameMain::main != nullptr && MapData::main != nullptr)
    resultAtPopup = SelfPlayResult::Of(*GameMain::main, MapData::main->gid, 0);
}

// Opens the level-start popup of the current level, as a level ball of the lobby does; its play
// button loads the game scene through the scene controller.
class PlayStarter : public platform::Component {
 protected:
  void Start() override {
    if (MapData::main == nullptr) {
      platform::Log::Error("play start: no level");
      return;
    }
    Popup* popup = PopupManager::Instance().Open(PopupType::PopupGameStart);
    if (auto* start = dynamic_cast<PopupGameStart*>(popup))
      start->SetPopupLevelStart(MapData::main);
    platform::Log::Info("play start: level " + std::to_string(MapData::main->gid) + " offered");
  }
};

// What stays for the whole run: the first scene's managers (the scene controller with its fade,
// the input dispatcher the popups' buttons need, the popups and the interface hub), the camera
// and the backdrop; the game scene and the lobby come and go above them.
void BuildScene() {
  BuildFirstSceneObjects();
  CreateBoardCameraAndBackdrop();
  platform::GameObject::Create("PlayStarter")->AddComponent<PlayStarter>();
}

// Plays by itself through the pointer, as a player would: when the board takes input it drags a
// chip of a swap that makes a line (found by trying swaps). For runs without a person at the mouse.
class PlayAutopilot : public platform::Component {
 protected:
  void Update() override {
    if (stage_ == 0 && popupWait_ > 0) {
      --popupWait_;
      return;
    }
    if (stage_ == 0 && PopupManager::Instance().CurrentPopupType() == PopupType::PopupGameStart) {
      PressPopupButtons();
      return;
    }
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
    if (PressPopupButtons()) return;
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
  // The popups on the level's road as a player goes through them: play, next after a win (and
  // "No" to the rating question that may follow), give up after a loss, and anything else that
  // opens on the way closed. Each is pressed once it has been up for a moment (its count-up, its
  // slide-in).
  bool PressPopupButtons() {
    PopupManager& popups = PopupManager::Instance();
    Popup* top = popups.CurrentPopup();
    if (top == nullptr) return false;
    if (top != seen_.Get()) {
      seen_ = platform::Ref<Popup>(top);
      // The first start popup is pressed at once; a result popup is looked at first.
      const bool first = top->m_PopupType == PopupType::PopupGameStart && GameMain::main == nullptr;
      popupWait_ = first ? 0 : POPUP_LOOK_FRAMES;
      return true;
    }
    switch (top->m_PopupType) {
      case PopupType::PopupGameStart:
        if (auto* start = dynamic_cast<PopupGameStart*>(top)) {
          if (GameMain::main != nullptr && GameMain::main->isGameResult) nextLevelOffered = true;
          if (!nextLevelOffered) start->OnEventButtonGamePlay(false);
        }
        return true;
      case PopupType::PopupGameClearNew:
        KeepResult();
        top->OnEventOK();
        return true;
      case PopupType::PopupLiteTutorial:
        top->OnEventClose();
        return true;
      case PopupType::PopupGameOver:
      case PopupType::PopupGameOverCollectInfo:
        KeepResult();
        top->OnEventClose();
        return true;
      case PopupType::PopupCommonYesNo:
        top->OnEventNegative();
        return true;
      case PopupType::PopupGameMessageStart:
        return false;  // the start banner leaves by itself, and play begins then
      default:
        top->OnEventClose();
        return true;
    }
  }

  static constexpr int POPUP_LOOK_FRAMES = 150;
  // Held by reference: a popup made where a closed one was is a new popup to look at.
  platform::Ref<Popup> seen_;
  int popupWait_ = 0;
  int stage_ = 0;
  int wait_ = 0;
  platform::Vec2 to_{};
};

}  // namespace

void EnablePlayAutopilot() {
  platform::GameObject::Create("PlayAutopilot")->AddComponent<PlayAutopilot>();
}

void RegisterPlayStartScene() {
  nextLevelOffered = false;
  resultAtPopup.reset();
  // The start keeps the board's camera and backdrop; quitting or giving up leads to the lobby.
  RegisterGameScene(false);
  RegisterLobbyScene();
  platform::SceneManager::Register(PLAY_START_SCENE, [](platform::Scene&) { BuildScene(); });
}

bool PlayFinished() {
  if (!resultAtPopup) return false;
  // Won: on to the next level's start popup. Lost: given up on the game-over popup.
  return resultAtPopup->outcome == SelfPlayOutcome::Cleared ? nextLevelOffered : true;
}

std::optional<SelfPlayResult> PlayResult(int gid, long frames) {
  if (resultAtPopup) {
    SelfPlayResult r = *resultAtPopup;
    r.gid = gid;
    r.frames = frames;
    return r;
  }
  if (GameMain::main != nullptr) return SelfPlayResult::Of(*GameMain::main, gid, frames);
  // Still on the start popup or fading into the game scene: the level has not begun.
  if (MapData::main == nullptr) return std::nullopt;
  SelfPlayResult waiting;
  waiting.gid = gid;
  waiting.movesLeft = MapData::main->moveCount;
  waiting.frames = frames;
  return waiting;
}

}  // namespace plumvale::app
