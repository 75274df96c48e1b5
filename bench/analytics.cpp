// AppEventMgr::Event with a full queue (50,000 events held, the service down), the worst case a
// frame can meet: each call drops the oldest waiting event and appends. The frame's end appends
// the changes to the restore file's journal; the restore file itself is rewritten by the disk
// worker once the journal outgrows it. Times are of the call and the frame alone; "p99_us" and
// "slowest_us" are of single iterations, "rewrites" the rewrites of the restore file completed.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "core/analytics/app_event_mgr.h"
#include "core/di/app_services.h"
#include "platform/files/files.h"
#include "platform/runtime/engine.h"
#include "platform/services/platform_services.h"

namespace {

using namespace Kestrum::AppEvent;

enum class Steps { EventsOnly, Frames, FramesWhileRewriting };

// The full queue, the service down: each iteration queues one event and, unless `steps` is
// EventsOnly, steps the frame whose end appends it to the journal. FramesWhileRewriting lets the
// journal grow by no more than a line before the restore file is rewritten, so one rewrite
// follows the other through every measured frame.
void RunWithFullQueue(benchmark::State& state, Steps steps) {
  std::string pattern = (std::filesystem::temp_directory_path() / "plumvale-bench-XXXXXX").string();
  const std::filesystem::path dir = mkdtemp(pattern.data());
  platform::Engine engine(platform::Engine::Options{.headless = true});
  platform::PlatformServicesOptions options;
  options.dataDirArgument = dir;
  options.assetsRoot = std::filesystem::path(PLUMVALE_SOURCE_DIR) / "assets";
  options.probeServer = false;
  options.inMemoryPreferences = true;
  // A port nothing listens on: the head keeps failing and the queue stays full.
  options.env = [](const std::string& name) -> std::optional<std::string> {
    if (name == "PLUMVALE_ANALYTICS_HOST") return std::string("http://127.0.0.1:9");
    return std::nullopt;
  };
  platform::PlatformServices services(std::move(options));
  plumvale::AppServices::Bind(&services);
  {
    std::vector<std::optional<AppEventSend>> full;
    for (std::size_t i = 0; i < AppEventMgr::MAX_QUEUED_EVENTS; ++i) {
      AppEventSend s;
      s.Idx = static_cast<int32_t>(i + 1);
      s.EventData = {
          "level_clear", "0123456789abcdef0123456789abcdef", "0123456789abcdef0123456789abcdef",
          std::vector<EvParam>{EvParam("level", int32_t{46}), EvParam("stars", int32_t{3}),
                               EvParam("session_id", "638412345678901234123456789")}};
      full.emplace_back(std::move(s));
    }
    platform::Files::CreateDirectory(services.Locations().dataFolder);
    platform::Files::WriteAtomic(services.Locations().dataFolder / "AppEventRestore.json",
                                 restore_file::Write(full));
  }
  if (steps == Steps::FramesWhileRewriting)
    AppEventMgr::Instance().SetRestoreLimits({.journalBytes = 1, .restoreFileShare = 0});
  AppEventMgr::Initialize("", nullptr);
  engine.StepFrame();
  const std::vector<EvParam> params = {EvParam("is_paid_spin", int32_t{0})};
  std::vector<double> times;
  int rewrites = 0;
  for (auto _ : state) {
    const bool wasRewriting = AppEventMgr::Instance().RestoreStore().IsCompacting();
    const auto start = std::chrono::steady_clock::now();
    AppEventMgr::Event("daily_spin", params);
    if (steps != Steps::EventsOnly) engine.StepFrame();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    times.push_back(seconds * 1e6);
    if (wasRewriting && !AppEventMgr::Instance().RestoreStore().IsCompacting()) ++rewrites;
    // Frames come milliseconds apart, as in play, so the disk worker keeps up.
    if (steps != Steps::EventsOnly) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  std::sort(times.begin(), times.end());
  state.counters["queued"] = static_cast<double>(AppEventMgr::Instance().Queue().size());
  state.counters["p99_us"] = times[times.size() * 99 / 100];
  state.counters["slowest_us"] = times.back();
  state.counters["rewrites"] = rewrites;
  AppEventMgr::Instance().OnDestroy();
  plumvale::AppServices::Bind(nullptr);
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
void BM_EventWithFullQueue(benchmark::State& state) { RunWithFullQueue(state, Steps::EventsOnly); }
BENCHMARK(BM_EventWithFullQueue)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(200);

// What the frame that queued an event pays for it: one journal line appended.
void BM_FrameAfterEventWithFullQueue(benchmark::State& state) {
  RunWithFullQueue(state, Steps::Frames);
}
BENCHMARK(BM_FrameAfterEventWithFullQueue)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(2000);

// The same while the restore file (15 MB) is being rewritten behind every frame.
void BM_FrameWhileRestoreFileIsRewritten(benchmark::State& state) {
  RunWithFullQueue(state, Steps::FramesWhileRewriting);
}
BENCHMARK(BM_FrameWhileRestoreFileIsRewritten)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(2000);

}  // namespace
