#include "app/board_start.h"

#include <SDL2/SDL.h>

#include <cstdlib>

#include <cstdio>

#include <memory>
#include <string>

#include "app/board_backdrop.h"
#include "board/board_manager.h"
#include "board/board_templates.h"
#include "board/bomb_clicker.h"
#include "board/slot.h"
#include "level/level_table_loader.h"
#include "level/map_data.h"
#include "level/score_type.h"
#include "pieces/chip.h"
#include "pieces/crush_templates.h"
#include "platform/input/input.h"
#include "platform/random/random.h"
#include "platform/render/asset_paths.h"
#include "platform/render/bitmap.h"
#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/render/presentation.h"
#include "platform/render/screen.h"
#include "platform/render/sdl_render_backend.h"
#include "platform/render/sdl_window.h"
#include "platform/render/sprite_registry.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/application.h"
#include "platform/runtime/component.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/log.h"
#include "platform/runtime/scene.h"
#include "platform/runtime/time.h"
#include "play/animation_assistant.h"
#include "play/game_main.h"

namespace plumvale::app {

namespace {

// Builds the board once the scene's managers are awake.
class BoardStarter : public platform::Component {
 public:
  std::shared_ptr<MapData> level;

 protected:
  void Start() override {
    MapData::main = level;
    if (BoardManager::main == nullptr || !BoardManager::main->StartBoard()) {
      platform::Log::Error("board start: level " + std::to_string(level->gid) +
                           " could not be built");
      return;
    }
    platform::Log::Info("board start: level " + std::to_string(level->gid) + " built");
  }
};

void BuildScene(const std::shared_ptr<MapData>& level) {
  BoardScene::Populate();
  // Teleport cells hand their chips over through the controller's teleport animation.
  if (GameMain::main != nullptr)
    GameMain::main->GetGameObject()->AddComponent<AnimationAssistant>();
  CreateBoardCameraAndBackdrop();
  auto* starter = platform::GameObject::Create("BoardStarter");
  starter->AddComponent<BoardStarter>()->level = level;
  starter->AddComponent<BombClicker>();  // development aid until the board input exists
}
}  // namespace

bool RegisterBoardStartScene(int gid) {
  if (!LoadPackedLevelTables(SourceTableDir())) return false;
  std::shared_ptr<MapData> level = LoadLevelForPlay(gid);
  if (!level) return false;
  BoardTemplates::RegisterAll();
  CrushTemplates::RegisterAll();
  platform::SceneManager::Register(BOARD_START_SCENE,
                                   [level](platform::Scene&) { BuildScene(level); });
  return true;
}

namespace {
constexpr int WIDTH = platform::Screen::REFERENCE_WIDTH;
constexpr int HEIGHT = platform::Screen::REFERENCE_HEIGHT;
}  // namespace

int RunBoard(const BoardStartOptions& options) {
  if (options.headless) {
    // No display, no sound device: the software renderer draws into memory.
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  }
  if (SDL_Init(SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
    return 1;
  }
  platform::Application::SetHeadless(options.headless);
  std::unique_ptr<platform::SdlWindow> window;
  std::unique_ptr<platform::SdlRenderBackend> offscreen;
  platform::RenderBackend* backend = nullptr;
  if (!options.headless) window = platform::SdlWindow::Create("Plum Vale", 540, 960);
  if (window != nullptr) {
    backend = &window->Backend();
  } else {
    if (!options.headless) std::printf("no window could be opened: running the board headless\n");
    offscreen = platform::SdlRenderBackend::CreateOffscreen(WIDTH, HEIGHT);
    if (!offscreen) return 1;
    platform::Screen::SetSize(WIDTH, HEIGHT);
    backend = offscreen.get();
  }
  platform::Graphics::SetBackend(backend);
  platform::Graphics::Sprites().SetRoot(platform::FindAssetsDir() + "/sprites");
  platform::Graphics::Sprites().SetScale(1.15f * static_cast<float>(platform::Screen::height()) /
                                         HEIGHT);

  int code = 0;
  {
    platform::Engine engine(platform::Engine::Options{.headless = window == nullptr});
    platform::Time::SetTargetFrameRate(50);
    platform::Random::SetSeed(options.seed);
    platform::Presentation::Install(engine, backend);
    if (!RegisterBoardStartScene(options.gid)) {
      code = 1;
    } else {
      platform::SceneManager::LoadSceneAdditive(BOARD_START_SCENE);
      engine.StepFrame();
      if (BoardManager::main == nullptr || !BoardManager::main->slotGroup) code = 1;
    }
    if (code == 0 && window != nullptr) {
      // With --frames the window closes after that many frames (and --screenshot keeps the
      // last one), so a window run can be checked by a script too.
      long frame = 0;
      const long limit = options.windowFrameLimit ? options.frames : -1;
      engine.RunPaced([&] {
        if (!window->PumpEvents() || platform::Application::IsQuitRequested()) return false;
        if (limit >= 0 && frame >= limit) return false;
        if (limit >= 0 && frame == limit - 1 && !options.screenshot.empty())
          window->Backend().RequestCapture();
        ++frame;
        return true;
      });
      if (limit >= 0 && !options.screenshot.empty()) {
        const platform::Bitmap shot = window->Backend().ReadPixels();
        if (shot.Empty() || !shot.WritePng(options.screenshot)) code = 1;
      }
    } else if (code == 0) {
      for (int i = 0; i < options.frames; ++i) engine.StepFrame();
      std::printf(
          "level %d: board built, %s after %d frames\n", options.gid,
          GameMain::main != nullptr && GameMain::main->CanIWait() ? "settled" : "still moving",
          options.frames);
      if (!options.screenshot.empty()) {
        const platform::Bitmap shot = backend->ReadPixels();
        if (shot.Empty() || !shot.WritePng(options.screenshot)) code = 1;
      }
    }
    MapData::main.reset();
  }
  platform::Graphics::Shutdown();
  platform::Graphics::SetBackend(nullptr);
  window.reset();
  offscreen.reset();
  SDL_Quit();
  return code;
}

}  // namespace plumvale::app
