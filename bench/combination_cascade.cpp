// A board-wide combination cascade: two rainbows combined in the middle of a board strewn with
// bombs and line bombs. The growing disc sets every special off, their blasts and sweeps cross,
// and the board refills. Reported as simulated frames per second of wall time (sim_fps), frames
// per cascade and microseconds of logic per frame (the null renderer draws nothing).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "board/board_manager.h"
#include "board/board_random.h"
#include "board/slot.h"
#include "board/slot_for_chip.h"
#include "effects/bomb_mix_effect.h"
#include "level/board_position.h"
#include "level/map_data.h"
#include "pieces/chip.h"
#include "platform/random/random.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/log.h"
#include "platform/runtime/scene.h"
#include "play/game_main.h"
#include "play/scene_game.h"

namespace {

using namespace plumvale;

// A level with all 81 cells in use and a generator on top of each column (y = 8), so that cleared
// columns refill. The move count is far above the 20 turns the benchmark starts.
std::shared_ptr<MapData> OpenLevel() {
  auto level = std::make_shared<MapData>();
  level->moveCount = 100000;
  level->orgMoveCount = level->moveCount;
  MapBoardData& b = level->listBoardData[0];
  b.dropBlockProb = {20, 20, 20, 20, 20, 0};
  for (int x = 0; x < 9; ++x) {
    for (int y = 0; y < 9; ++y) {
      b.slots[x][y] = true;
      b.chips[x][y] = 0;
    }
    b.AddGeneratorDropList(BoardPosition(x, 8));
  }
  return level;
}

bool Idle() {
  const GameMain& g = *GameMain::main;
  return g.CanIWait() && !g.isLockDrop;
}

// Steps until five frames in a row were idle; one busy frame sets the count back to zero, so a
// short pause between two blasts doesn't end the wait. The five quiet frames are part of the
// result, which is therefore at least 5. A board that never rests ends the wait at 20000.
int Settle(platform::Engine& engine) {
  int frames = 0, quiet = 0;
  while (quiet < 5 && frames < 20000) {
    engine.StepFrame();
    ++frames;
    quiet = Idle() ? quiet + 1 : 0;
  }
  return frames;
}

void BM_TwoRainbowCascade(benchmark::State& state) {
  platform::Log::SetSink([](platform::LogLevel, std::string_view) {});
  platform::Engine engine(platform::Engine::Options{.headless = true});
  // Both generators are seeded before the scene and the level are built, so that the starting
  // board repeats from run to run.
  platform::Random::SetSeed(5);
  BoardRandom::SetSeed(5);
  SceneGame::RegisterScene();
  platform::SceneManager::LoadSceneAdditive("Game");
  engine.StepFrame();
  GameMain::main->StartProto(OpenLevel());
  Settle(engine);
  BoardManager& board = *BoardManager::main;
  int64_t frames = 0;
  double logicSeconds = 0.0;
  int64_t score = 0;
  for (auto _ : state) {
    // Placing the specials and letting them settle stays out of the library's time; logicSeconds
    // leaves it out too, as its clock starts later.
    state.PauseTiming();
    // Every other cell a special: bombs and line bombs of every colour.
    const Powerup kinds[] = {Powerup::SimpleBomb, Powerup::ColorHBomb, Powerup::ColorVBomb};
    for (int x = 0; x < 9; ++x)
      for (int y = 0; y < 9; ++y)
        if ((x + y) % 2 == 0) board.AddPowerup(x, y, kinds[(x + 3 * y) % 3], (x + y) % 6);
    // The loop above also fills (4, 4), as 4 + 4 is even, so the rainbows have to be placed after
    // it.
    board.AddPowerup(4, 4, Powerup::RainbowBomb);
    board.AddPowerup(5, 4, Powerup::RainbowBomb);
    Settle(engine);
    state.ResumeTiming();
    const auto begin = std::chrono::steady_clock::now();
    SlotForChip* onto = board.GetSlot(4, 4)->slotForChip;
    SlotForChip* dragged = board.GetSlot(5, 4)->slotForChip;
    // The mix is started directly and not by a swap, so the turn is opened here by hand.
    GameMain::main->EventCounter();
    GameMain::main->TurnStart();
    onto->GetChip()->HideChip(true);
    dragged->GetChip()->HideChip(true);
    // Score() runs on across iterations; only the difference belongs to this cascade.
    const int scoreBefore = GameMain::main->Score();
    if (BombMixEffect::Mix(ChipType::RainbowBomb, ChipType::RainbowBomb, onto, dragged, -1, -1,
                           Side::Left) == nullptr) {
      // Without a mix there is no cascade to time, so the run is reported as failed and its frames
      // are not added.
      state.SkipWithError("the two rainbows did not combine");
      break;
    }
    frames += Settle(engine);
    score += GameMain::main->Score() - scoreBefore;
    logicSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  }
  // kIsRate divides by the time the library measured, kAvgIterations by the number of cascades.
  state.counters["sim_fps"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  state.counters["frames_per_cascade"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
  state.counters["score_per_cascade"] =
      benchmark::Counter(static_cast<double>(score), benchmark::Counter::kAvgIterations);
  // Taken from the benchmark's own clock: 0.5 s over 2000 frames would give 250.
  state.counters["us_per_frame"] = logicSeconds * 1e6 / static_cast<double>(frames);
  MapData::main.reset();
}
// Each cascade starts from the board the last one left, so a fixed count keeps the work alike
// between runs.
BENCHMARK(BM_TwoRainbowCascade)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
