// Cost of one frame of the loop with many live routines and tweens, against an empty loop.
// The board runs a few hundred of each; the budget is 2% of a 20 ms frame (400 us) for 1,000
// routines and 1,000 tweens. Read BM_FrameLoop/1000 against BM_EmptyFrame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "logged_errors.h"
#include "platform/routine/routine.h"
#include "platform/routine/routine_runner.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/game_object.h"
#include "platform/tween/tween.h"

namespace {

using platform::GameObject;

struct Host : platform::Component {};

// A routine mix like the board's: some wait frames, some seconds, some a condition.
platform::Routine Worker(int kind, const bool& flag) {
  for (;;) {
    switch (kind % 3) {
      case 0:
        co_await platform::NextFrame();
        break;
      case 1:
        co_await platform::Seconds(0.1f);
        break;
      default:
        co_await platform::Until([&flag] { return flag; });
        break;
    }
  }
}

struct World {
  std::unique_ptr<platform::Engine> engine = std::make_unique<platform::Engine>();
  std::vector<GameObject*> objects;
  bool flag = false;

  World(int routines, int tweens) {
    for (int i = 0; i < std::max(routines, tweens); ++i) {
      auto* go = GameObject::Create("piece");
      go->AddComponent<Host>();
      objects.push_back(go);
    }
    for (int i = 0; i < routines; ++i) {
      if (i % 2 == 0)
        objects[static_cast<std::size_t>(i)]->GetComponent<Host>()->StartRoutine(Worker(i, flag));
      else
        platform::RoutineRunner::Start(Worker(i, flag));
    }
    for (int i = 0; i < tweens; ++i) {
      auto& t = objects[static_cast<std::size_t>(i)]->GetTransform();
      switch (i % 4) {
        case 0:
          platform::Tweens::Move(t, {100, 50, 0}, 2.f).SetLoops(-1, platform::LoopType::Yoyo);
          break;
        case 1:
          platform::Tweens::Scale(t, 1.3f, 0.5f)
              .SetEase(platform::Ease::OutBack)
              .SetLoops(-1, platform::LoopType::Yoyo);
          break;
        case 2:
          platform::Tweens::Rotate(t, 90.f, 1.f).SetLoops(-1);
          break;
        default:
          platform::Tweens::PunchScale(t, {0.2f, 0.2f, 0}, 0.6f).SetLoops(-1);
          break;
      }
    }
    engine->StepFrame();  // first frame runs the Starts
  }
};

void BM_EmptyFrame(benchmark::State& state) {
  bench::ErrorsDuring errors(state);
  World w(0, 0);
  for (auto _ : state) w.engine->StepFrame();
}
BENCHMARK(BM_EmptyFrame);

void BM_FrameLoop(benchmark::State& state) {
  bench::ErrorsDuring errors(state);
  const int n = static_cast<int>(state.range(0));
  World w(n, n);
  for (auto _ : state) {
    w.flag = !w.flag;
    w.engine->StepFrame();
  }
  state.counters["routines"] = static_cast<double>(w.engine->Routines().LiveCount());
  state.counters["tweens"] = static_cast<double>(platform::Tweens::Count());
}
BENCHMARK(BM_FrameLoop)->Arg(100)->Arg(1000);

void BM_SpawnDespawnChurn(benchmark::State& state) {
  bench::ErrorsDuring errors(state);
  platform::Engine engine;
  auto* parent = GameObject::Create("board");
  for (auto _ : state) {
    auto* go = GameObject::Create("chip", parent);
    go->AddComponent<Host>();
    platform::Destroy(go);
    engine.StepFrame();
  }
}
BENCHMARK(BM_SpawnDespawnChurn);

}  // namespace
