#include <benchmark/benchmark.h>

#include "platform/build_info.h"

static void BM_Placeholder(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(platform::EngineName());
}
BENCHMARK(BM_Placeholder);
