// One frame of a full board scene drawn offscreen on one core: 81 chips on 81 tiles, 100 sparkles
// and 30 labels (three of them change every frame, like a score), at a phone's 540 x 960 and
// 1080 x 1920. The frame must fit well inside the 20 ms of a 50 fps frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "logged_errors.h"
#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/render/particle_system.h"
#include "platform/render/presentation.h"
#include "platform/render/screen.h"
#include "platform/render/sdl_render_backend.h"
#include "platform/render/sprite_registry.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

using namespace platform;

// Builds a board scene once, then times engine steps against an offscreen backend sized by the two
// benchmark arguments. The scene belongs to an engine that lives in an inner block, while the
// backend outlives it and is handed to both Graphics and Presentation. Between steps the loop
// rewrites just the few label texts picked out during setup. The draw-call counter is averaged
// over the timed frames plus the one stepped before them.
static void BM_RenderBoardFrame(benchmark::State& state) {
  bench::ErrorsDuring errors(state);
  const int W = static_cast<int>(state.range(0)), H = static_cast<int>(state.range(1));
  Screen::SetSize(W, H);
  auto backend = SdlRenderBackend::CreateOffscreen(W, H);
  Graphics::SetBackend(backend.get());
  Graphics::Sprites().SetRoot(std::string(PLUMVALE_SOURCE_DIR) + "/assets/sprites");
  // Sprite scale grows with the height, so both sizes show the same scene: 960 gives 0.8625 and
  // 1920 gives 1.725.
  Graphics::Sprites().SetScale(1.15f * H / 1280);
  std::vector<Text*> changing;
  {
    // The engine's block ends before Graphics is shut down and its backend cleared, so the scene
    // is torn down while both are still in place.
    Engine engine(Engine::Options{.headless = true});
    Presentation::Install(engine, backend.get());
    GameObject* camGo = GameObject::Create("Camera");
    camGo->GetTransform().SetPosition({0, 0, -10});
    auto* cam = camGo->AddComponent<Camera>();
    // Half the visible height: 12.8 units span H, so 7.2 units show across at 540 x 960, and nine
    // cells of 0.76 (6.84) fit.
    cam->orthographicSize = 6.4f;
    cam->clearFlags = CameraClearFlags::SolidColor;
    const char* chips[] = {"Chip/Red",   "Chip/Orange", "Chip/Yellow",
                           "Chip/Green", "Chip/Blue",   "Chip/Purple"};
    GameObject* bg = GameObject::Create("Background");
    bg->AddComponent<SpriteRenderer>()->SetSprite("UI/BG_Game");
    for (int y = 0; y < 9; ++y)
      for (int x = 0; x < 9; ++x) {
        Vec3 p{(x - 4) * 0.76f, (y - 4) * 0.76f, 0};
        GameObject* tile = GameObject::Create("Tile");
        tile->GetTransform().SetPosition(p);
        tile->GetTransform().SetLocalScale({0.76f, 0.76f, 1});
        tile->AddComponent<SpriteRenderer>()->SetSprite("Board/Tile");
        GameObject* chip = GameObject::Create("Chip");
        chip->GetTransform().SetPosition(p);
        chip->GetTransform().SetLocalScale({0.7f, 0.7f, 1});
        auto* r = chip->AddComponent<SpriteRenderer>();
        // A step in x moves the index by 5 and one in y by 3, modulo 6, so neighbours always
        // differ: cell (1, 2) takes 11 % 6 = 5, Chip/Purple.
        r->SetSprite(chips[(x * 5 + y * 3) % 6]);
        r->sortingOrder = 1;
      }
    GameObject* fx = GameObject::Create("Sparkles");
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->maxParticles = 100;
    ps->loop = true;
    ps->duration = 1;
    ps->bursts = {{0, 100}};
    ps->radius = 3;
    // The lifetime far outlasts the loop's duration of 1 and the cap equals the burst, so the load
    // holds at 100 particles instead of rising and falling.
    ps->startLifetimeMin = ps->startLifetimeMax = 1000;
    ps->startSpeedMin = 0.01f;
    ps->startSpeedMax = 0.1f;
    ps->sortingOrder = 2;
    ps->Play();
    GameObject* canvasGo = GameObject::Create("Canvas");
    canvasGo->AddComponent<Canvas>();
    canvasGo->AddComponent<CanvasScaler>();
    for (int i = 0; i < 30; ++i) {
      GameObject* go = GameObject::Create("Label", canvasGo);
      RectTransform* rt = RectOf(go);
      rt->sizeDelta = {220, 40};
      rt->SetAnchoredPosition({(i % 3 - 1) * 230.0f, 600.0f - (i / 3) * 120});
      auto* t = go->AddComponent<Text>();
      t->text = "Label " + std::to_string(i);
      t->fontSize = 28;
      if (i < 3) changing.push_back(t);
    }
    engine.StepFrame();  // first frame draws every picture once
    int frame = 0;
    for (auto _ : state) {
      ++frame;
      for (Text* t : changing) t->text = std::to_string(frame * 130);
      engine.StepFrame();
    }
    state.counters["particles"] = ps->particleCount();
    // The untimed first frame is in the backend's count too, hence the + 1.
    state.counters["drawCalls/frame"] = benchmark::Counter(
        static_cast<double>(backend->Stats().drawCalls) / (state.iterations() + 1));
  }
  Graphics::Shutdown();
  Graphics::SetBackend(nullptr);
}
BENCHMARK(BM_RenderBoardFrame)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
