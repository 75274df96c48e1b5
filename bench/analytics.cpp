// AppEventMgr::Event with a full queue (50,000 events held, the service down), the worst case a
// frame can meet: each call drops the oldest waiting event and appends; the restore file is
// written once, at the end of the frame (no frame is stepped here).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "core/di/app_services.h"
#include "platform/files/files.h"
#include "platform/runtime/engine.h"
#include "platform/services/platform_services.h"
#include "services/analytics/app_event_mgr.h"

namespace {

using namespace Kestrum::AppEvent;

// The full queue, the service down, `frames` true: each iteration queues one event and steps the
// frame whose end writes the restore file.
void RunWithFullQueue(benchmark::State& state, bool frames) {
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
    platform::Files::WriteAtomic(dir / "AppEventRestore.json", restore_file::Write(full));
  }
  AppEventMgr::Initialize("", nullptr);
  const std::vector<EvParam> params = {EvParam("is_paid_spin", int32_t{0})};
  for (auto _ : state) {
    AppEventMgr::Event("daily_spin", params);
    if (frames) engine.StepFrame();
  }
  state.counters["queued"] = static_cast<double>(AppEventMgr::Instance().Queue().size());
  plumvale::AppServices::Bind(nullptr);
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
void BM_EventWithFullQueue(benchmark::State& state) { RunWithFullQueue(state, false); }
BENCHMARK(BM_EventWithFullQueue)->Unit(benchmark::kMicrosecond)->Iterations(200);

// What the frame that queued an event pays for it: one whole-file write.
void BM_FrameAfterEventWithFullQueue(benchmark::State& state) { RunWithFullQueue(state, true); }
BENCHMARK(BM_FrameAfterEventWithFullQueue)->Unit(benchmark::kMicrosecond)->Iterations(50);

}  // namespace
