// Plays the self-play regression's table (every packed level with each of its seeds, headless)
// and prints one signature of all the result lines, the way engine benches print a node count:
//   signature: 5e1f0c2a9b3d7e41 (30 games, 45210 frames, 1.9 s)
// Two builds that print the same signature played every game alike. With --lines, each game's
// line too.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

#include "level/level_table_loader.h"
#include "platform/runtime/log.h"
#include "play/busy_watchdog.h"
#include "support/self_play.h"

namespace {

// FNV-1a, 64 bits: stable across builds and machines.
uint64_t Fnv1a(uint64_t hash, const std::string& text) {
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 0x100000001b3ull;
  }
  return hash;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace plumvale;
  const bool lines = argc > 1 && std::string(argv[1]) == "--lines";
  platform::Log::SetSink([](platform::LogLevel, std::string_view) {});
  bool stalled = false;
  BusyWatchdog::onStall.Set([&](const std::string& report) {
    std::fprintf(stderr, "%s\n", report.c_str());
    stalled = true;
  });
  if (!LoadPackedLevelTables(SourceTableDir())) {
    std::fprintf(stderr, "bench_golden: cannot load the packed level tables\n");
    return 1;
  }
  uint64_t hash = 0xcbf29ce484222325ull;
  long frames = 0;
  int games = 0;
  const auto begin = std::chrono::steady_clock::now();
  for (int gid : test::PackedLevelIds()) {
    for (uint32_t seed : test::SELF_PLAY_SEEDS) {
      const auto result = test::PlayLevelByItself(gid, seed);
      if (!result) {
        std::fprintf(stderr, "bench_golden: level %d cannot be played\n", gid);
        return 1;
      }
      const std::string line =
          "level " + std::to_string(gid) + " seed " + std::to_string(seed) + ": " + result->line;
      if (lines) std::printf("%s\n", line.c_str());
      hash = Fnv1a(hash, line + "\n");
      frames += result->frames;
      ++games;
    }
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  std::printf("signature: %016llx (%d games, %ld frames, %.1f s)\n",
              static_cast<unsigned long long>(hash), games, frames, seconds);
  return stalled ? 1 : 0;
}
