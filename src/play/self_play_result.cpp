/*
 * Takes a snapshot of a level's state and turns it into a report line and an exit status. Of
 * copies what it needs from the level controller, so ToLine and ExitCode work from the stored
 * values alone and still describe the same moment if the game runs on.
 */
#include "play/self_play_result.h"

#include "play/game_main.h"

namespace plumvale {

namespace {

// Running out of moves has two reasons that read the same here; only a score under one star gets
// its own wording.
const char* LossText(GameFailResultReason reason) {
  switch (reason) {
    case GameFailResultReason::ScoreNoStar:
      return "out of moves, under one star";
    case GameFailResultReason::MissionFailed:
    case GameFailResultReason::NoMoreMoveCount:
      return "out of moves";
    case GameFailResultReason::UserManualQuitButton:
      return "quit";
    case GameFailResultReason::ShuffleLimit:
      return "no shuffle left";
    case GameFailResultReason::NotMoveBlock:
      return "board stuck";
    default:
      return "other";
  }
}

}  // namespace

const char* SelfPlayOutcomeName(SelfPlayOutcome outcome) {
  switch (outcome) {
    case SelfPlayOutcome::Cleared:
      return "cleared";
    case SelfPlayOutcome::Lost:
      return "lost";
    default:
      return "playing";
  }
}

SelfPlayResult SelfPlayResult::Of(const GameMain& game, int gid, long frames) {
  SelfPlayResult r;
  r.gid = gid;
  r.score = game.Score();
  r.movesLeft = game.MoveCount();
  r.frames = frames;
  // failReason is read only once the level is decided, and its Clear value marks a win. The
  // result's own reason is filled only for a loss and otherwise keeps its default.
  if (game.isGameResult) {
    if (game.failReason == GameFailResultReason::Clear) {
      r.outcome = SelfPlayOutcome::Cleared;
    } else {
      r.outcome = SelfPlayOutcome::Lost;
      r.reason = game.failReason;
    }
  }
  return r;
}

std::string SelfPlayResult::ToLine() const {
  std::string line = "level " + std::to_string(gid) + ": " + SelfPlayOutcomeName(outcome);
  if (outcome == SelfPlayOutcome::Lost) line += std::string(" (") + LossText(reason) + ")";
  line += ", score " + std::to_string(score) + ", " + std::to_string(movesLeft) +
          (movesLeft == 1 ? " move left, " : " moves left, ") + std::to_string(frames) +
          (frames == 1 ? " frame" : " frames");
  return line;
}

int SelfPlayResult::ExitCode() const {
  switch (outcome) {
    case SelfPlayOutcome::Cleared:
      return EXIT_CLEARED;
    case SelfPlayOutcome::Lost:
      return EXIT_LOST;
    default:
      return EXIT_PLAYING;
  }
}

}  // namespace plumvale
