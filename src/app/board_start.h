#pragma once

#include <cstdint>
#include <string>

namespace plumvale::app {

// Development start until the lobby exists: a scene that opens one level's board from the
// packed tables, filled and settling. False (with a log line) when the level cannot be read.
bool RegisterBoardStartScene(int gid);
inline constexpr const char* BOARD_START_SCENE = "BoardStart";

// The same as a whole run with its own backend: with a display it runs in a window until
// closed; headless (or with no display) it steps `frames` frames and writes `screenshot`
// when one is given.
struct BoardStartOptions {
  int gid = 1;
  bool headless = false;
  int frames = 120;
  // In a window: stop after `frames` frames instead of running until closed.
  bool windowFrameLimit = false;
  std::string screenshot;
  std::uint64_t seed = 1;
};

// Returns the process exit code.
int RunBoard(const BoardStartOptions& options);

}  // namespace plumvale::app
