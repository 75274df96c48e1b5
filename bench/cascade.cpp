// A full cascade: a column of area bombs set off from the bottom, the board stepped until every
// chip has fallen and every generator has refilled. Reported as simulated frames per second of
// wall time (sim_fps) and frames per cascade.
#include <benchmark/benchmark.h>

#include <memory>

#include "board/board_manager.h"
#include "board/board_random.h"
#include "board/board_templates.h"
#include "level/map_data.h"
#include "logged_errors.h"
#include "pieces/crush_templates.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/log.h"
#include "platform/runtime/scene.h"
#include "play/board_scene.h"
#include "play/game_main.h"

namespace {

using namespace plumvale;

struct CascadeWorld {
  platform::Engine engine;
  CascadeWorld() {
    platform::Log::SetSink([](platform::LogLevel, std::string_view) {});
    BoardTemplates::RegisterAll();
    CrushTemplates::RegisterAll();
    platform::SceneManager::Register("Game", [](platform::Scene&) { BoardScene::Populate(); });
    platform::SceneManager::LoadSceneAdditive("Game");
    engine.StepFrame();
  }
  ~CascadeWorld() { MapData::main.reset(); }

  static std::shared_ptr<MapData> Level() {
    auto level = std::make_shared<MapData>();
    MapBoardData& sub = level->listBoardData[0];
    sub.dropBlockProb = {20, 20, 20, 20, 20, 0};
    for (int x = 0; x < 9; ++x) sub.AddGeneratorDropList(BoardPosition(x, 8));
    return level;
  }
  bool Idle() const {
    const GameMain& gm = *GameMain::main;
    return gm.gravity == 0 && gm.matching == 0 && gm.animate == 0 && !gm.isLockDrop;
  }
  // Steps until the counters held zero for a few frames; returns the frames stepped.
  int Settle() {
    int frames = 0;
    int quiet = 0;
    while (quiet < 5 && frames < 5000) {
      engine.StepFrame();
      ++frames;
      quiet = Idle() ? quiet + 1 : 0;
    }
    return frames;
  }
};

void BM_BombColumnCascade(benchmark::State& state) {
  bench::ErrorsDuring errors(state);
  CascadeWorld world;
  BoardRandom::SetSeed(3);
  MapData::main = CascadeWorld::Level();
  BoardManager& board = *BoardManager::main;
  board.StartBoard();
  world.Settle();
  int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (int y = 0; y < 9; ++y) board.AddPowerup(4, y, Powerup::SimpleBomb, y % 5);
    world.Settle();
    state.ResumeTiming();
    GameMain::main->EventCounter();
    board.SlotCrush(4, 0, false, ScoreType::Match3, true, 0, -1, Side::Null, false, -1);
    frames += world.Settle();
  }
  state.counters["sim_fps"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  state.counters["frames_per_cascade"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BombColumnCascade)->Unit(benchmark::kMillisecond);

}  // namespace
