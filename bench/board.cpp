// Board construction and per-cell match analysis on a dense 9 x 9 board.
#include <benchmark/benchmark.h>

#include <memory>

#include "board/board_manager.h"
#include "board/board_random.h"
#include "board/board_templates.h"
#include "board/slot.h"
#include "board/slot_for_chip.h"
#include "level/map_data.h"
#include "logged_errors.h"
#include "pieces/chip.h"
#include "pieces/crush_templates.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/log.h"
#include "platform/runtime/scene.h"
#include "play/board_scene.h"
#include "play/game_main.h"

namespace {

using namespace plumvale;

// Both benchmarks build one before touching the board. The engine member exists before the
// constructor body runs, and the templates are registered before the scene is populated. The
// destructor body runs before the engine member goes, so the level is released while the engine
// still lives.
struct BoardWorld {
  platform::Engine engine;
  BoardWorld() {
    BoardTemplates::RegisterAll();
    // The blockers and effects a board build spawns: a missing template logs once per cell.
    CrushTemplates::RegisterAll();
    platform::SceneManager::Register("Game", [](platform::Scene&) { BoardScene::Populate(); });
    platform::SceneManager::LoadSceneAdditive("Game");
    engine.StepFrame();
  }
  ~BoardWorld() { MapData::main.reset(); }
  static std::shared_ptr<MapData> DenseLevel() {
    auto level = std::make_shared<MapData>();
    // Entry 0 is written next, so the list must hold at least one sub-board.
    if (level->listBoardData.empty()) level->listBoardData.emplace_back();
    level->listBoardData[0].dropBlockProb = {20, 20, 20, 20, 20, 0};
    return level;
  }
};

void BM_BuildAndFillDenseBoard(benchmark::State& state) {
  // Declared before the world and so destroyed after it: errors logged while the world is built or
  // torn down count as well.
  bench::ErrorsDuring errors(state);
  BoardWorld world;
  uint32_t seed = 1;
  for (auto _ : state) {
    // Each iteration builds from a new seed, yet every run goes through the same sequence 1, 2, 3
    // and so on.
    BoardRandom::SetSeed(seed++);
    MapData::main = BoardWorld::DenseLevel();
    const bool built = BoardManager::main->StartBoard();
    benchmark::DoNotOptimize(built);
    // Let the destroyed groups of the last build go.
    world.engine.StepFrame();
  }
  // 81 is 9 x 9, so the item rate reads as cells per second.
  state.SetItemsProcessed(state.iterations() * 81);
}
BENCHMARK(BM_BuildAndFillDenseBoard)->Unit(benchmark::kMicrosecond);

void BM_MatchAnalizAllCells(benchmark::State& state) {
  bench::ErrorsDuring errors(state);
  BoardWorld world;
  BoardRandom::SetSeed(7);
  MapData::main = BoardWorld::DenseLevel();
  BoardManager::main->StartBoard();
  // Waits at most 10 frames for the board to come to rest, then measures whatever state it has
  // reached.
  for (int i = 0; i < 10 && !GameMain::main->CanIWait(); ++i) world.engine.StepFrame();
  // Some lines, so the analysis also builds records.
  BoardManager& board = *BoardManager::main;
  int found = 0;
  for (auto _ : state) {
    for (int x = 0; x < 9; ++x) {
      for (int y = 0; y < 9; ++y) {
        // Positions without a slot are passed over. No frame is stepped inside the loop, so the
        // analysis is timed without any frame work.
        if (Slot* s = board.GetSlot(x, y))
          found += s->slotForChip->MatchAnaliz(false).has_value() ? 1 : 0;
      }
    }
  }
  benchmark::DoNotOptimize(found);
  state.SetItemsProcessed(state.iterations() * 81);
}
BENCHMARK(BM_MatchAnalizAllCells)->Unit(benchmark::kMicrosecond);

}  // namespace
