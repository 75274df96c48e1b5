#pragma once
// Where a level stands after a run of frames (a self-played level, a bot, a regression file): its
// outcome as the level controller judged it, the score and moves left, as one line and as a
// process exit status.
//
//   SelfPlayResult r = SelfPlayResult::Of(*GameMain::main, 1, frames);
//   std::puts(r.ToLine().c_str());   // "level 1: cleared, score 50060, 19 moves left, 1834 frames"
//   return r.ExitCode();             // 0

#include <cstdint>
#include <string>

namespace plumvale {

class GameMain;
enum class GameFailResultReason : int32_t;

enum class SelfPlayOutcome : int32_t { Playing = 0, Cleared = 1, Lost = 2 };

struct SelfPlayResult {
  // Exit statuses of the outcomes; 1 and 2 stay with a run that could not start and a bad
  // command line.
  static constexpr int EXIT_CLEARED = 0;
  static constexpr int EXIT_LOST = 3;
  static constexpr int EXIT_PLAYING = 4;

  int gid = 0;
  SelfPlayOutcome outcome = SelfPlayOutcome::Playing;
  GameFailResultReason reason{};  // why a lost level was lost
  int score = 0;
  int movesLeft = 0;
  long frames = 0;

  // The level controller's judgement: cleared or lost once its level loop ended the level,
  // playing before that.
  static SelfPlayResult Of(const GameMain& game, int gid, long frames);

  // "level 3: lost (out of moves), score 21400, 0 moves left, 2210 frames"
  std::string ToLine() const;
  int ExitCode() const;

  bool operator==(const SelfPlayResult&) const = default;
};

// "cleared", "lost", "playing".
const char* SelfPlayOutcomeName(SelfPlayOutcome outcome);

}  // namespace plumvale
