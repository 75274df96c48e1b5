// The legal-move search on a settled board: a dense 9 x 9 board of five colours, and one where
// most cells are under a jail. FindMoves reads a copy of the board; the exchange search (each
// pair exchanged in its holders, analysed and exchanged back) is timed beside it.
#include <benchmark/benchmark.h>

#include <memory>

#include "board/board_manager.h"
#include "board/board_random.h"
#include "board/board_templates.h"
#include "level/i_block_type.h"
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

struct MoveWorld {
  platform::Engine engine;
  explicit MoveWorld(bool blockers) {
    platform::Log::SetSink([](platform::LogLevel, std::string_view) {});
    BoardTemplates::RegisterAll();
    CrushTemplates::RegisterAll();
    platform::SceneManager::Register("Game", [](platform::Scene&) { BoardScene::Populate(); });
    platform::SceneManager::LoadSceneAdditive("Game");
    engine.StepFrame();
    auto level = std::make_shared<MapData>();
    MapBoardData& sub = level->listBoardData[0];
    sub.dropBlockProb = {20, 20, 20, 20, 20, 0};
    if (blockers) {
      for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y)
          if ((x + y) % 3 != 0) sub.blocks[x][y] = IBlockType::ChocolateJail;
    }
    BoardRandom::SetSeed(5);
    MapData::main = level;
    BoardManager::main->StartBoard();
    for (int i = 0; i < 200; ++i) engine.StepFrame();
  }
  ~MoveWorld() { MapData::main.reset(); }
};

void Search(benchmark::State& state, bool blockers, bool exchange) {
  bench::ErrorsDuring errors(state);
  MoveWorld world(blockers);
  GameMain& game = *GameMain::main;
  size_t found = 0;
  for (auto _ : state) {
    auto moves = exchange ? game.FindMovesByExchange(false) : game.FindMoves(false);
    found = moves.size();
    benchmark::DoNotOptimize(moves);
  }
  state.counters["moves"] = static_cast<double>(found);
}

void BM_FindMovesDense(benchmark::State& state) { Search(state, false, false); }
void BM_FindMovesBlockers(benchmark::State& state) { Search(state, true, false); }
void BM_ExchangeSearchDense(benchmark::State& state) { Search(state, false, true); }
void BM_ExchangeSearchBlockers(benchmark::State& state) { Search(state, true, true); }
BENCHMARK(BM_FindMovesDense)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindMovesBlockers)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ExchangeSearchDense)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ExchangeSearchBlockers)->Unit(benchmark::kMicrosecond);

}  // namespace
