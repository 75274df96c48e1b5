/*
 * Plays a level to its result with no player, in an app built for that one game. The setup seeds
 * the random sources, populates the scene and starts the level; the loop then either steps a frame
 * while the board is busy or drags a swap through ScriptedPointer. Progress is measured in engine
 * frames, which bound the run and go into the result line.
 */
#include "support/self_play.h"

#include <memory>

#include "board/board_random.h"
#include "board/board_templates.h"
#include "level/level_table_loader.h"
#include "level/map_data.h"
#include "pieces/crush_templates.h"
#include "platform/files/files.h"
#include "platform/input/input.h"
#include "platform/render/screen.h"
#include "platform/runtime/time.h"
#include "play/animation_assistant.h"
#include "play/game_main.h"
#include "play/scene_game.h"
#include "play/self_play_result.h"
#include "play/trial_swaps.h"
#include "support/headless_app.h"
#include "support/scripted_pointer.h"
#include "ui/popup_manager.h"
#include "ui/popups/level_flow_templates.h"

namespace plumvale::test {

namespace {

// Frames the self-playing start waits after a release before it looks at the board again.
constexpr int WAIT_AFTER_SWAP = 10;
// How far a drag moves the pointer: past the swap threshold, short of the next cell.
constexpr float DRAG_PIXELS = 40.f;

// The outcome as the game binary reports it at the end of a self-played run.
const char* Outcome(const GameMain& game) {
  // The plumvale:: prefix matters: inside this namespace the plain name finds the test struct,
  // which has no outcome.
  return SelfPlayOutcomeName(plumvale::SelfPlayResult::Of(game, 0, 0).outcome);
}

// The level's result popup is up (the finale, when there was one, has ended).
bool ResultShown() {
  switch (PopupManager::Instance().CurrentPopupType()) {
    case PopupType::PopupGameClearNew:
    case PopupType::PopupBonusLevelClearReward:
    case PopupType::PopupGameOver:
    case PopupType::PopupGameOverCollectInfo:
      return true;
    default:
      return false;
  }
}

bool TakesInput(const GameMain& game) {
  return game.isPlaying && game.isTurnResultEnd && game.CanIWait() && !game.isGameResult &&
         AnimationAssistant::main != nullptr && !AnimationAssistant::main->Swaping();
}

}  // namespace

std::string ResultLine(const GameMain& game, long frames) {
  return "score=" + std::to_string(game.Score()) + " moves=" + std::to_string(game.MoveCount()) +
         " outcome=" + Outcome(game) + " frames=" + std::to_string(frames);
}

std::optional<SelfPlayResult> PlayLevelByItself(int gid, uint32_t seed, int frameLimit) {
  std::shared_ptr<MapData> level = LoadLevelForPlay(gid);
  if (!level) return std::nullopt;
  return PlayLevelByItself(level, seed, frameLimit);
}

SelfPlayResult PlayLevelByItself(const std::shared_ptr<MapData>& level, uint32_t seed,
                                 int frameLimit) {
  HeadlessApp app({.targetFrameRate = 50, .seed = seed});
  platform::Input::Reset();
  platform::Input::SetTouchSupported(false);
  platform::Screen::SetSize(platform::Screen::REFERENCE_WIDTH, platform::Screen::REFERENCE_HEIGHT);
  BoardTemplates::RegisterAll();
  CrushTemplates::RegisterAll();
  SceneGame::RegisterTemplates();
  LevelFlowTemplates::RegisterMissing();
  app.BuildScene("Game", [](platform::Scene&) { SceneGame::Populate(); });
  app.StepFrames(1);
  // Declared after app so that it is destroyed first, while the engine holding its hook still
  // exists.
  ScriptedPointer pointer(app);

  BoardRandom::SetSeed(seed);
  MapData::InstallMain(level);
  // The scene has to be populated by now, since main is dereferenced without a check.
  GameMain& game = *GameMain::main;
  game.StartProto(level);
  const std::uint64_t start = platform::Time::FrameCount();
  auto frames = [&] { return static_cast<long>(platform::Time::FrameCount() - start); };
  const int moves = level->moveCount;
  std::optional<int> movesAtResult;
  // The limit is checked only between passes. A pass with a swap takes 13 frames (3 for the drag,
  // 10 of waiting), so one begun at frame 19999 of 20000 ends at 20012.
  while (frames() < frameLimit && !(game.isGameResult && ResultShown())) {
    // Kept from the first pass that sees the result; later passes must not overwrite it, because
    // the finale goes on spending moves.
    if (game.isGameResult && !movesAtResult) movesAtResult = game.MoveCount();
    // A tutorial page is read and closed, as a player does.
    if (PopupManager::Instance().CurrentPopupType() == PopupType::PopupLiteTutorial) {
      PopupManager::Instance().CurrentPopup()->OnEventClose();
    }
    if (!TakesInput(game) || PopupManager::Instance().IsOpenPopupNow()) {
      app.StepFrames(1);
      continue;
    }
    const std::optional<TrialSwap> pick = PickLineMakingSwap();
    // Stepping even without a pick keeps the frame count growing, so the limit can still end the
    // loop.
    if (!pick) {
      app.StepFrames(1);
      continue;
    }
    // A swap from (3, 4) to (4, 4) drags by (40, 0); one that does not go right drags up the
    // screen by (0, 40).
    const bool right = pick->nx > pick->x;
    pointer.Drag(pick->x, pick->y, right ? DRAG_PIXELS : 0.f, right ? 0.f : DRAG_PIXELS);
    app.StepFrames(WAIT_AFTER_SWAP);
  }
  // With 20 moves at the start and 6 left at the decision, movesUsed is 14. If no pass recorded a
  // decision, the current move count stands in.
  SelfPlayResult result{ResultLine(game, frames()), frames(),
                        moves - movesAtResult.value_or(game.MoveCount())};
  MapData::InstallMain(nullptr);
  return result;
}

std::vector<int> PackedLevelIds() {
  std::vector<int> ids;
  const auto text = platform::Files::ReadText(SourceTableDir() / "LevelData.json");
  if (!text) return ids;
  if (auto rows = ParseLevelRows(*text)) {
    for (const auto& row : *rows) ids.push_back(row.gid);
  }
  return ids;
}

}  // namespace plumvale::test
