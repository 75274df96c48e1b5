// The turn cycle of the level controller: turn start and end, the end-of-turn waits, the per-turn
// board step, the level loop and the full-screen text effect.

#include "play/game_main.h"

#include "board/board_manager.h"
#include "board/slot.h"
#include "core/analytics/app_event_manager.h"
#include "core/sound/sfx_index.h"
#include "core/sound/sound_sfx.h"
#include "core/spawn/content_assistant.h"
#include "core/spawn/pool_registry.h"
#include "core/spawn/spawn_string_effect.h"
#include "core/util/global_setting.h"
#include "core/util/util_manager.h"
#include "level/map_data.h"
#include "platform/render/camera.h"
#include "platform/routine/routine.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/templates.h"
#include "platform/runtime/time.h"
#include "ui/hud/c_panel_game_ui.h"

namespace plumvale {

namespace {
// Shared by the waits after a move or booster and by those of the level loop.
constexpr float SETTLE_SECONDS = 0.1f;

// Full-screen texts sit where the main camera looks.
platform::Vec3 MainCameraPosition() {
  platform::Camera* camera = platform::Camera::main();
  if (camera == nullptr) return {};
  platform::Vec3 at = camera->GetTransform().Position();
  // The camera has its own depth, so z is zeroed to put the text in the plane z = 0 instead of at
  // the camera.
  at.z = 0.0f;
  return at;
}
}  // namespace

// Restores the full frame rate target that the result waits leave at LOW_FPS, and starts the combo
// count from zero again. The board data is checked only for the slot areas; the tutorial outline
// is removed even when the board has no data.
void GameMain::TurnStart() {
  platform::Time::SetTargetFrameRate(GlobalSetting::FPS);
  SetComboCount(0);
  if (BoardManager::main != nullptr && BoardManager::main->boardData != nullptr) {
    for (auto& area : BoardManager::main->boardData->listMovingSlot) area.TurnStartGamePlay();
    for (auto& area : BoardManager::main->boardData->listRotationSlot) area.TurnStartGamePlay();
  }
  if (BoardManager::main != nullptr) BoardManager::main->RemoveTutorialOutlineEffect();
}

// Spends the move at once and leaves the rest to waitPlayResult, which runs over later frames.
// isTurnResultEnd is cleared first because the level loop judges a loss only while it is true:
// when the last move takes the count from 1 to 0, the pieces still get to settle and may yet reach
// the goal.
void GameMain::TurnEnd(bool /*passToBossTurn*/) {
  bestMove.reset();
  isTurnResultEnd = false;
  SetMoveCount(MoveCount() - 1);
  auto& box = AppEventManager::m_TempBox;
  box.UsedMoveCount += 1;
  // The third used move is tested first, so if it also leaves exactly one move, the button goes
  // off, not on.
  if (box.UsedMoveCount == 3) {
    CPanelGameUI::Instance().SetActiveButtonAdBooster(false);
  } else if (MoveCount() == 1) {
    CPanelGameUI::Instance().SetActiveButtonAdBooster(true);
  }
  StartRoutine(waitPlayResult());
}

platform::Routine GameMain::waitPlayResult() {
  co_await platform::NextFrame();
  co_await UtilManager::WaitFor([this] { return CanIWait(); }, SETTLE_SECONDS);
  // Once the level is decided or its goal is met, the board takes no further step and the
  // five-move text is not shown, but the match end process below still runs.
  if (!(isGameResult || isConnectedGlimmerway || IsGameSuccess(true))) {
    co_await waitDynamicBoard(false, 0.0f);
    // TurnEnd has already lowered the count, so the text follows the move that takes it from 6 to
    // 5. isGameResult is read again because it may have changed while the board step was waiting.
    if (!isGameResult && MoveCount() == 5) {
      co_await ShowTextEffect(SpawnStringEffectType::TextEffect5Move);
    }
  }
  co_await DoMatchEndProcess();
  platform::Time::SetTargetFrameRate(GlobalSetting::LOW_FPS);
  // Set last, since this is what allows GamePlaySession to judge a level with no moves left.
  isTurnResultEnd = true;
}

// Unlike TurnEnd, this leaves the move count and UsedMoveCount alone.
void GameMain::TurnEndAfterUsingBooster() {
  bestMove.reset();
  if (BoardManager::main != nullptr) BoardManager::main->RemoveTutorialOutlineEffect();
  StartRoutine(waitPlayResultAfterUsingBooster(false));
}

platform::Routine GameMain::waitPlayResultAfterUsingBooster(bool /*firstMove*/) {
  if (!(isGameResult || isConnectedGlimmerway)) {
    isTurnResultEnd = false;
    co_await platform::NextFrame();
    co_await UtilManager::WaitFor([this] { return CanIWait(); }, SETTLE_SECONDS);
    // Calls the common step directly, so a booster neither uses up a paused turn in
    // ObsPauseTurnCount nor sets off the pastry bags or the slime.
    co_await waitDynamicBoardCommon(false);
    co_await DoMatchEndProcess();
  }
  platform::Time::SetTargetFrameRate(GlobalSetting::LOW_FPS);
  isTurnResultEnd = true;
  // waitDynamicBoard makes this call for an ordinary move; the booster path bypasses that routine
  // and has to make it here.
  EventCounter();
  TurnStart();
}

platform::Routine GameMain::waitDynamicBoard(bool firstMove, float delayTime) {
  while (!Slot::isFirstJellyComplete) co_await platform::NextFrame();
  if (delayTime > 0.0f) co_await platform::Seconds(delayTime);
  isTurnResultEnd = false;
  if (!isGameResult) {
    // A positive count holds the board still for that many turns. With 2, this call and the next
    // only lower it, and the third moves the board again.
    if (ObsPauseTurnCount == 0) {
      co_await waitDynamicBoardCommon(firstMove);
      // BoardManager::main is read afresh after each wait, because the routine was suspended and
      // the board may have changed meanwhile.
      if (BoardManager::main != nullptr && !BoardManager::main->listPastryBag.empty()) {
        co_await DoShotPastryBag();
      }
      if (BoardManager::main != nullptr && !BoardManager::main->listSlime.empty()) {
        co_await DoBreedingSlime();
      }
    } else {
      ObsPauseTurnCount -= 1;
    }
  }
  EventCounter();
}

// Runs the board's own movements one after another, each finishing before the next starts: rails,
// moving slots, rotating slots, crows. With moveBoardForce set, rails and crows are left out and
// only the slot areas move.
platform::Routine GameMain::waitDynamicBoardCommon(bool moveBoardForce) {
  if (isConnectedGlimmerway || isGameResult) co_return;
  BoardManager* board = BoardManager::main;
  if (board == nullptr) co_return;
  if (!moveBoardForce && !board->listRailStartSlot.empty()) co_await DoMoveRailBoard();
  if (board->boardData != nullptr && !board->boardData->listMovingSlot.empty()) {
    co_await DoMoveBoard(moveBoardForce);
  }
  if (board->boardData != nullptr && !board->boardData->listRotationSlot.empty()) {
    co_await DoRotationBoard(moveBoardForce);
  }
  if (!moveBoardForce && !board->listCrowBlock.empty()) co_await DoMoveCrow();
  // The stored move was found on the layout before these steps, so it is dropped.
  bestMove.reset();
}

// Judges the level each time the board comes to rest. A win ends the routine; a loss only parks it
// until waitContinue is cleared, after which the same loop carries on.
platform::Routine GameMain::GamePlaySession() {
  LoadGoalCounters();
  AppEventManager::m_TempBox.SetTotalCollectCount(countOfEachTargetCount.data(),
                                                  static_cast<int>(countOfEachTargetCount.size()));
  ActiveNumberChocolate(1);
  for (;;) {
    while (!isPlaying) co_await platform::NextFrame();
    while (!CanIWait()) co_await platform::NextFrame();
    if (IsGameSuccess(false)) {
      ResultGameWin();
      co_return;
    }
    // The goal counts as met here but the stricter check does not pass yet, so the win is held
    // back until it does.
    if (IsGameSuccess(true)) {
      while (!IsGameSuccess(false)) co_await platform::NextFrame();
      ResultGameWin();
      co_return;
    }
    // Having no moves is not enough: isTurnResultEnd must also show that the last move has been
    // fully resolved.
    if (moveCount <= 0 && isTurnResultEnd && !reachedTheTarget) {
      const bool noStar = MapData::main != nullptr && score < MapData::main->scorePoint[0];
      ResultGameLose(noStar ? GameFailResultReason::ScoreNoStar
                            : GameFailResultReason::MissionFailed);
      waitContinue = true;
      while (waitContinue) co_await platform::NextFrame();
    }
    while (!CanINextTurn()) co_await platform::NextFrame();
    if (isGameResult) {
      // The waits above do not suspend when their conditions already hold, so without this frame
      // the loop could spin forever inside one frame.
      co_await platform::NextFrame();
      continue;
    }
    co_await UtilManager::WaitFor([this] { return CanINextTurn(); }, SETTLE_SECONDS);
    while (fillingMilkEffectCount != 0) co_await platform::NextFrame();
    // Allows one Shuffle call per new event count. With shuffleOrder 3 and eventCount 5, 5 is
    // stored and Shuffle runs once; it is not called again until eventCount reaches 6.
    if (isPlaying && shuffleOrder < eventCount) {
      shuffleOrder = eventCount;
      co_await Shuffle(false);
    }
    // Shuffle may have set pieces moving, so the board has to settle again before the next
    // judgement.
    co_await UtilManager::WaitFor([this] { return CanINextTurn(); }, SETTLE_SECONDS);
    co_await platform::NextFrame();
  }
}

platform::Routine GameMain::ShowTextEffect(SpawnStringEffectType effectTextType) {
  float displayTime = showTextEffectBaseDelayTime;
  if (BoardManager::main == nullptr || BoardManager::main->slotGroup == nullptr) co_return;
  SoundSFX::Play(SFXIndex::SlidePopupShow);
  SoundSFX::Play(SFXIndex::SlidePopupHide, false, showTextEffectBaseDelayTime);
  if (effectTextType == SpawnStringEffectType::TextEffectSweetParty)
    SoundSFX::Play(SFXIndex::SweetFestivalStart);
  if (effectTextType == SpawnStringEffectType::TextEffectShuffle) SoundSFX::Play(SFXIndex::Shuffle);
  // Raised for as long as the text is displayed and lowered on the last line. The early return
  // above comes before it, so the two stay balanced; any new exit in between must lower it too.
  animate += 1;
  ++textEffectsShown;
  lastTextEffect = static_cast<int>(effectTextType);
  platform::GameObject* text = SpawnStringEffect::GetSpawnEffectObject(effectTextType);
  if (text != nullptr) text->GetTransform().SetPosition(MainCameraPosition());
  co_await platform::NextFrame();
  if (effectTextType == SpawnStringEffectType::TextEffectSweetParty) {
    platform::GameObject* finale =
        ContentAssistant::main != nullptr && platform::Templates::Has("Eff_Finale")
            ? ContentAssistant::main->GetItem("Eff_Finale")
            : nullptr;
    if (finale != nullptr) {
      const float y = BoardManager::main != nullptr && BoardManager::main->slotGroup != nullptr
                          ? BoardManager::main->slotGroup->GetTransform().Position().y
                          : 0.0f;
      finale->GetTransform().SetPosition({0.0f, y - 4.0f * BoardManager::slotoffset, 800.0f});
      platform::Destroy(finale, 2.2f);
      // Replaces the base delay, so the text and this routine last 2 seconds, while the finale
      // object is destroyed at 2.2, shortly after the text has gone.
      displayTime = 2.0f;
    }
  }
  if (text != nullptr) PoolRegistry::PoolGameEffect().Despawn(text, displayTime);
  co_await platform::Seconds(displayTime);
  if (effectTextType == SpawnStringEffectType::TextEffectSweetParty) {
    CPanelGameUI::Instance().ShowTouchToSkipEndBonusTime();
  }
  animate -= 1;
}

}  // namespace plumvale
