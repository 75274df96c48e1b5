// A bot plays a packed level headless: each turn it tries the swaps of the board, keeps the ones
// that make a line, plays one of them at random and steps frames until the turn has ended.
// Reports simulated frames and turns per second of wall time, and the cost of one frame.

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <memory>
#include <random>
#include <vector>

#include "board/board_manager.h"
#include "board/board_random.h"
#include "board/board_templates.h"
#include "board/slot.h"
#include "level/board_position.h"
#include "level/map_data.h"
#include "logged_errors.h"
#include "pieces/chip.h"
#include "platform/random/random.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/scene.h"
#include "platform/runtime/time.h"
#include "play/animation_assistant.h"
#include "play/busy_watchdog.h"
#include "play/game_main.h"
#include "play/scene_game.h"
#include "play/trial_swaps.h"

namespace plumvale {
namespace {

constexpr int N = 9;

std::shared_ptr<MapData> PackedLevel() {
  auto level = std::make_shared<MapData>();
  if (level->listBoardData.empty()) level->listBoardData.emplace_back();
  level->moveCount = 100000;
  level->orgMoveCount = level->moveCount;
  MapBoardData& b = level->listBoardData[0];
  for (int x = 0; x < N; ++x) {
    for (int y = 0; y < N; ++y) {
      b.slots[x][y] = true;
      b.chips[x][y] = 0;  // drawn at the start without ready lines
    }
    b.AddGeneratorDropList(BoardPosition(x, N - 1));
  }
  return level;
}

bool ReadyForInput() {
  GameMain* g = GameMain::main;
  return g != nullptr && g->isPlaying && g->isTurnResultEnd && g->CanIWait() && !g->isGameResult &&
         !AnimationAssistant::main->Swaping();
}

void BM_BotPlay(benchmark::State& state) {
  bench::ErrorsDuring errors(state);
  const int turnsWanted = static_cast<int>(state.range(0));
  BusyWatchdog::onStall.Set(
      [&](const std::string& report) { state.SkipWithError(report.c_str()); });
  for (auto _ : state) {
    platform::Engine engine(platform::Engine::Options{.headless = true});
    platform::Random::SetSeed(7);
    BoardRandom::SetSeed(7);
    SceneGame::RegisterScene();
    platform::SceneManager::LoadSceneAdditive("Game");
    engine.StepFrame();
    GameMain::main->StartProto(PackedLevel());
    std::mt19937 pick(11);
    long frames = 0;
    int turns = 0;
    int restarts = 0;
    const auto begin = std::chrono::steady_clock::now();
    while (turns < turnsWanted) {
      int guard = 0;
      while (!ReadyForInput() && guard++ < 3000) {
        engine.StepFrame();
        ++frames;
      }
      const std::vector<TrialSwap> legal = FindLineMakingSwaps();
      if (legal.empty()) {
        // No move left (the shuffle is not in yet): a fresh board.
        GameMain::main->StartProto(PackedLevel());
        ++restarts;
        continue;
      }
      const TrialSwap s = legal[std::uniform_int_distribution<size_t>(0, legal.size() - 1)(pick)];
      BoardManager::main->GetSlot(s.x, s.y)->GetChip()->Swap(s.nx > s.x ? Side::Right : Side::Top);
      engine.StepFrame();
      ++frames;
      ++turns;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    state.counters["turns"] = turns;
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["restarts"] = restarts;
    state.counters["sim_frames_per_s"] = frames / seconds;
    state.counters["turns_per_s"] = turns / seconds;
    state.counters["us_per_frame"] = seconds * 1e6 / static_cast<double>(frames);
    state.counters["score"] = GameMain::main->Score();
  }
  BusyWatchdog::onStall.Reset();
}
BENCHMARK(BM_BotPlay)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace plumvale
