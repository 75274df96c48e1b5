/*
 * Turns the command line into an AppOptions, derives the frame limit of a run from it and prints
 * the help text. The parser makes one pass over the arguments, stores each value as it is accepted
 * and stops at the first error or request for help, so the struct may be partly filled by then.
 * FrameLimit reads the result, where a level number of 0 means that the option was not given.
 */
#include "app/app_options.h"

#include <cerrno>
#include <cstdlib>
#include <string>

#include "app/popup_preview.h"
#include "play/self_play_result.h"

namespace plumvale::app {

namespace {

// Accepts the text only if all of it is one decimal number from low to high, both included;
// otherwise out keeps its old value. With the range 1 to 1000000, "12" gives 12, while "12x" fails
// on the leftover x, "" on the missing digits and "0" on the range.
bool ReadLong(const char* text, long low, long high, long& out) {
  char* end = nullptr;
  // strtol leaves errno alone when it succeeds, so an older error would pass for an overflow.
  errno = 0;
  const long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || errno != 0 || value < low || value > high) return false;
  out = value;
  return true;
}

// What --popup takes, broken into lines under the option's text.
std::string PopupKindsText() {
  const std::string text =
      PopupPreviewNames() + ", or a popup type name (PopupShopCoin, PopupSetting, ...)";
  std::string out;
  size_t column = 50;  // where the text starts on the option's line
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(' ', start);
    end = end == std::string::npos ? text.size() : end + 1;
    // Each piece carries its trailing space. At column 95 a piece of 6 characters makes 101, so it
    // moves to a new line and the column counts on from 21. Testing out keeps pop_back off an
    // empty string at the first piece.
    if (column + (end - start) > 100 && !out.empty()) {
      out.pop_back();  // the space before the break
      out += "\n                     ";
      column = 21;
    }
    out += text.substr(start, end - start);
    column += end - start;
    start = end;
  }
  return out;
}

}  // namespace

long AppOptions::FrameLimit() const {
  // An explicit count beats the defaults, even --frames 0, because the optional is set then.
  if (frames) return *frames;
  if (!headless) return -1;
  if (board > 0) return 120;
  if (play > 0 && autoplay) return MAX_SELF_PLAY_FRAMES;
  return 1;
}

ParseResult ParseAppOptions(int argc, char** argv, AppOptions& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const char* v = nullptr;
    // Moves i onto the value it takes, so the loop does not read that argument again as an option.
    auto value = [&] {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "%s needs a value\n", a.c_str());
        return false;
      }
      v = argv[++i];
      return true;
    };
    // Prints v, which is null until value() has succeeded, so call it only after that.
    auto bad = [&] {
      std::fprintf(stderr, "%s: bad value \"%s\"\n", a.c_str(), v);
      return ParseResult::Error;
    };
    long n = 0;
    if (a == "--help" || a == "-h") {
      return ParseResult::Help;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--editor") {
      o.editor = true;
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--frame-stats") {
      o.frameStats = true;
    } else if (a == "--showcase") {
      o.showcase = true;
    } else if (a == "--no-showcase") {
      o.showcase = false;
    } else if (a == "--play" || a == "--board") {
      if (!value()) return ParseResult::Error;
      // Starting at 1 keeps 0 free to mean "not given"; the upper bound fits an int, so the cast
      // loses nothing.
      if (!ReadLong(v, 1, 1000000, n)) return bad();
      (a == "--play" ? o.play : o.board) = static_cast<int>(n);
    } else if (a == "--frames") {
      if (!value()) return ParseResult::Error;
      if (!ReadLong(v, 0, 1000000000, n)) return bad();
      o.frames = n;
    } else if (a == "--lang") {
      if (!value()) return ParseResult::Error;
      o.lang = v;
    } else if (a == "--popup") {
      if (!value()) return ParseResult::Error;
      o.popup = v;
    } else if (a == "--seed") {
      if (!value()) return ParseResult::Error;
      char* end = nullptr;
      errno = 0;
      const unsigned long long seed = std::strtoull(v, &end, 10);
      // strtoull accepts a minus sign and wraps the number round, so "-1" would become the largest
      // seed; the last test refuses it.
      if (end == v || *end != '\0' || errno != 0 || *v == '-') return bad();
      o.seed = static_cast<std::uint64_t>(seed);
    } else if (a == "--size") {
      if (!value()) return ParseResult::Error;
      int w = 0, h = 0;
      char tail = 0;
      // The %c catches leftovers: "540x960" fills two fields, "540x960px" three and "540" one, and
      // only two will do.
      if (std::sscanf(v, "%dx%d%c", &w, &h, &tail) != 2 || w < 16 || h < 16 || w > 8192 || h > 8192)
        return bad();
      o.width = w;
      o.height = h;
    } else if (a == "--screenshot" || a == "--data-dir" || a == "--server") {
      if (!value()) return ParseResult::Error;
      (a == "--screenshot" ? o.screenshot : a == "--data-dir" ? o.dataDir : o.server) = v;
    } else {
      std::fprintf(stderr, "unknown option %s\n", a.c_str());
      return ParseResult::Error;
    }
  }
  // Checked after the loop, so the order of the two options does not matter.
  if (o.play > 0 && o.board > 0) {
    std::fprintf(stderr, "--play and --board do not go together\n");
    return ParseResult::Error;
  }
  // This only warns and the run goes on. With the flag cleared, autoplay implies a level to play
  // in the code that follows.
  if (o.autoplay && o.play == 0) {
    std::fprintf(stderr,
                 "--autoplay plays a level of --play N; without it there is none to play\n");
    o.autoplay = false;
  }
  return ParseResult::Run;
}

void PrintUsage(std::FILE* out) {
  std::fprintf(
      out,
      "usage: plumvale [options]\n"
      "  --play N           play level N of the tables with the mouse (the packed 1 to 90,\n"
      "                     or with a server set those its last start fetched)\n"
      "  --autoplay         with --play: the level plays itself and the run ends with it\n"
      "  --board N          level N's board filled and settling; click a special chip to set it "
      "off\n"
      "  --headless         no window and no sound; a fixed frame clock; nothing is drawn but "
      "the screenshot\n"
      "  --frames N         stop after N frames (headless default: 1, --board 120, --autoplay "
      "until the level ends or %ld)\n"
      "  --screenshot FILE  write the last frame to FILE as PNG (in a window: with --frames)\n"
      "  --seed N           seed the random source: the same board and play every run\n"
      "  --lang CODE        interface language (en, kr, ja, de, ar, ...)\n"
      "  --popup KIND       open a popup over the start: %s\n"
      "  --size WxH         window or screen size in pixels (default 540x960)\n"
      "  --data-dir DIR     data folder (default $PLUMVALE_DATA_DIR, else "
      "~/.local/share/plumvale)\n"
      "  --server URL       game server address, kept in the settings\n"
      "  --editor           start in the level editor: it loads the levels from the server\n"
      "                     (--server or the settings) and saves with the token in\n"
      "                     PLUMVALE_EDITOR_TOKEN\n"
      "  --showcase         without --play or --board: the presentation showcase over the "
      "lobby\n"
      "  --no-showcase      the lobby without the showcase (the default)\n"
      "  --frame-stats      print CPU per frame (p50, p99), draw calls and pixels at the end;\n"
      "                     headless, every frame is drawn offscreen by the software renderer\n"
      "  -h, --help         this text\n"
      "exit status: %d level cleared (with --autoplay), or a normal end without --autoplay;\n"
      "             1 the run could not start (level not in the tables, no window, no screenshot "
      "written);\n"
      "             2 bad command line; %d level lost (--autoplay); %d level still playing at the "
      "frame limit (--autoplay)\n",
      AppOptions::MAX_SELF_PLAY_FRAMES, PopupKindsText().c_str(), SelfPlayResult::EXIT_CLEARED,
      SelfPlayResult::EXIT_LOST, SelfPlayResult::EXIT_PLAYING);
}

}  // namespace plumvale::app
