#pragma once
// The command line of plumvale.

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

namespace plumvale::app {

struct AppOptions {
  bool headless = false;
  // Stop after this many frames; none: until the window closes (headless: see FrameLimit()).
  std::optional<long> frames;
  std::string screenshot;
  std::optional<std::uint64_t> seed;
  std::string dataDir;
  std::string server;
  bool editor = false;
  std::string lang;  // interface language code; empty: the setting, else the system locale
  int width = 540, height = 960;
  int board = 0;          // opens that level's board
  bool showcase = false;  // the presentation showcase over the scene flow
  int play = 0;           // plays that level
  bool autoplay = false;  // with --play: the level plays itself through pointer events
  std::string popup;      // a common popup to look at: quit, coins or info
  // Prints CPU per frame, draw calls and pixels at the end; headless, every frame is drawn on
  // the offscreen software renderer, as a window without a GPU draws it.
  bool frameStats = false;

  // The frames a run may take: --frames, else none in a window (-1); headless one frame, 120
  // for a board, and a self-played level until it ends or MAX_SELF_PLAY_FRAMES.
  long FrameLimit() const;
  static constexpr long MAX_SELF_PLAY_FRAMES = 30000;
};

enum class ParseResult { Run, Help, Error };

// Reads argv into options; Error after a line on stderr.
ParseResult ParseAppOptions(int argc, char** argv, AppOptions& options);

// The --help text: every option and the exit statuses.
void PrintUsage(std::FILE* out);

}  // namespace plumvale::app
