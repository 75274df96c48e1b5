// One frame of the lobby drawn offscreen on one core while its episode list scrolls through all
// 70 episodes (every third one open with its 20 balls), at a phone's 540 x 960 and 1080 x 1920:
// rows scroll in and out, are recycled and refilled. The frame must stay well under 4 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/net/server_data_table.h"
#include "core/profile/player_data_manager.h"
#include "logged_errors.h"
#include "platform/render/graphics.h"
#include "platform/render/presentation.h"
#include "platform/render/screen.h"
#include "platform/render/sdl_render_backend.h"
#include "platform/render/sprite_registry.h"
#include "platform/routine/routine.h"
#include "platform/runtime/engine.h"
#include "ui/lobby/lobby_templates.h"
#include "ui/lobby/scene_lobby.h"

using namespace platform;

namespace {

Routine ShowLobby(plumvale::SceneLobby* lobby, bool* done) {
  co_await lobby->OnSceneShow();
  *done = true;
}

}  // namespace

static void BM_LobbyScrollFrame(benchmark::State& state) {
  bench::ErrorsDuring errors(state);
  const int W = static_cast<int>(state.range(0)), H = static_cast<int>(state.range(1));
  Screen::SetSize(W, H);
  auto backend = SdlRenderBackend::CreateOffscreen(W, H);
  Graphics::SetBackend(backend.get());
  Graphics::Sprites().SetRoot(std::string(PLUMVALE_SOURCE_DIR) + "/assets/sprites");
  Graphics::Sprites().SetScale(static_cast<float>(W) / 720.0f);
  plumvale::ServerDataTable::MAX_LEVEL = 1400;
  long rowsMade = 0;
  {
    Engine engine(Engine::Options{.headless = true});
    Presentation::Install(engine, backend.get());
    plumvale::PlayerDataManager::Instance().CurrentLevelNo = 1;
    plumvale::SceneLobby* lobby = plumvale::LobbyTemplates::Populate();
    engine.StepFrame();
    bool shown = false;
    lobby->StartRoutine(ShowLobby(lobby, &shown));
    while (!shown) engine.StepFrame();
    for (auto& entry : lobby->_data)
      if (entry->episodeNo % 3 == 1)
        entry->tweenState = plumvale::UIEpisodeCellData::EpisodeItemTweenState::Open;
    RecyclingListView& list = *lobby->myScroller;
    list.ReloadData();
    for (int i = 0; i < 30; ++i) engine.StepFrame();  // every picture drawn once
    // A steady fling: 45 canvas units a frame, back and forth over the whole list.
    float step = 45.0f;
    for (auto _ : state) {
      float next = list.ScrollPosition() + step;
      if (next > list.ScrollSize() || next < 0) {
        step = -step;
        next = list.ScrollPosition() + step;
      }
      list.SetScrollPosition(next);
      engine.StepFrame();
    }
    rowsMade = static_cast<long>(list.ActiveCellViews().size()) + list.RecycledCount();
    state.counters["scrollSize"] = list.ScrollSize();
    state.counters["rowObjects"] = static_cast<double>(rowsMade);
    state.counters["drawCalls/frame"] = benchmark::Counter(
        static_cast<double>(backend->Stats().drawCalls) / (state.iterations() + 31));
  }
  Graphics::Shutdown();
  Graphics::SetBackend(nullptr);
}
BENCHMARK(BM_LobbyScrollFrame)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
