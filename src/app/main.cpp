// The plumvale executable: picks the backend (a window, or an offscreen surface with --headless),
// builds the first scene and runs the frame loop until the window closes or the app quits.
#include <SDL2/SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "app/board_start.h"
#include "app/play_start.h"
#include "app/popup_preview.h"
#include "app/showcase_scene.h"
#include "app/start_scenes.h"
#include "core/di/app_services.h"
#include "core/scenes/scene_control_manager.h"
#include "core/util/game_info.h"
#include "platform/audio/null_audio_backend.h"
#include "platform/audio/sdl_audio_backend.h"
#include "platform/audio/sound_manager.h"
#include "platform/input/input.h"
#include "platform/random/random.h"
#include "platform/render/asset_paths.h"
#include "platform/render/graphics.h"
#include "platform/render/presentation.h"
#include "platform/render/screen.h"
#include "platform/render/sdl_render_backend.h"
#include "platform/render/sdl_window.h"
#include "platform/render/sprite_registry.h"
#include "platform/runtime/application.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/log.h"
#include "platform/runtime/scene.h"
#include "platform/runtime/time.h"
#include "platform/services/platform_services.h"
#include "platform/services/window_presenter.h"
#include "play/game_main.h"
#include "ui/localisation/localizing_string_manager.h"

namespace {

struct Options {
  bool headless = false;
  long frames = -1;  // -1: run until closed (window) / 1 frame (headless)
  std::string screenshot;
  long long seed = -1;
  std::string dataDir;
  std::string server;
  bool editor = false;
  int width = 540, height = 960;
  int board = 0;          // development start: that level's board
  bool showcase = true;   // our presentation test scene over the scene flow
  int play = 0;           // development start: play that level with the mouse
  bool autoplay = false;  // with --play: the level plays itself through pointer events
  std::string popup;      // development aid: a common popup to look at (quit, coins, info)
};

void Usage() {
  std::printf(
      "usage: plumvale [--headless] [--frames N] [--screenshot FILE.png] [--seed N] [--data-dir "
      "DIR]\n"
      "                [--server URL] [--editor] [--size WxH] [--board GID] [--no-showcase]\n"
      "                [--play GID [--autoplay]] [--lang CODE] [--popup quit|coins|info]\n");
}

bool Parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](const char* name) -> const char* {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "%s needs a value\n", name);
        return nullptr;
      }
      return argv[++i];
    };
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--editor") {
      o.editor = true;
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--play") {
      const char* v = value("--play");
      if (!v) return false;
      o.play = std::atoi(v);
      if (o.play <= 0) return false;
    } else if (a == "--lang") {
      const char* v = value("--lang");
      if (!v) return false;
      plumvale::LocalizingStringManager::languageOverride = v;
    } else if (a == "--popup") {
      const char* v = value("--popup");
      if (!v) return false;
      o.popup = v;
    } else if (a == "--no-showcase") {
      o.showcase = false;
    } else if (a == "--board") {
      const char* v = value("--board");
      if (!v) return false;
      o.board = std::atoi(v);
      if (o.board <= 0) return false;
    } else if (a == "--frames" || a == "--screenshot" || a == "--seed" || a == "--data-dir" ||
               a == "--server" || a == "--size") {
      const char* v = value(a.c_str());
      if (!v) return false;
      char* end = nullptr;
      if (a == "--frames") {
        o.frames = std::strtol(v, &end, 10);
        if (*end || o.frames < 0) return false;
      } else if (a == "--seed") {
        o.seed = std::strtoll(v, &end, 10);
        if (*end) return false;
      } else if (a == "--size") {
        if (std::sscanf(v, "%dx%d", &o.width, &o.height) != 2 || o.width < 16 || o.height < 16 ||
            o.width > 8192 || o.height > 8192)
          return false;
      } else if (a == "--screenshot") {
        o.screenshot = v;
      } else if (a == "--data-dir") {
        o.dataDir = v;
      } else {
        o.server = v;
      }
    } else if (a == "--help" || a == "-h") {
      Usage();
      std::exit(0);
    } else {
      std::fprintf(stderr, "unknown option %s\n", a.c_str());
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  if (!Parse(argc, argv, opt)) {
    Usage();
    return 2;
  }
  // The game reads these where it needs them (editor start, seed); the data folder and the
  // server go to the platform services below.
  if (opt.editor) ::setenv("PLUMVALE_EDITOR", "1", 1);
  if (opt.seed >= 0) ::setenv("PLUMVALE_SEED", std::to_string(opt.seed).c_str(), 1);
  if (opt.board > 0) {
    plumvale::app::BoardStartOptions board;
    board.gid = opt.board;
    board.headless = opt.headless;
    if (opt.frames >= 0) {
      board.frames = static_cast<int>(opt.frames);
      board.windowFrameLimit = true;
    }
    board.screenshot = opt.screenshot;
    if (opt.seed >= 0) board.seed = static_cast<std::uint64_t>(opt.seed);
    return plumvale::app::RunBoard(board);
  }

  if (opt.headless) {
    // No display, no sound device: the software renderer draws into memory.
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  }
  if (SDL_Init(SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
    return 1;
  }
  std::string assets = platform::FindAssetsDir(argv[0]);

  std::unique_ptr<platform::SdlWindow> window;
  std::unique_ptr<platform::SdlRenderBackend> offscreen;
  platform::RenderBackend* backend = nullptr;
  if (opt.headless) {
    offscreen = platform::SdlRenderBackend::CreateOffscreen(opt.width, opt.height);
    if (!offscreen) return 1;
    platform::Screen::SetSize(opt.width, opt.height);
    backend = offscreen.get();
  } else {
    window = platform::SdlWindow::Create(plumvale::GameName(), opt.width, opt.height);
    if (!window) {
      std::fprintf(stderr, "no window could be opened; try --headless\n");
      return 1;
    }
    backend = &window->Backend();
  }
  platform::Graphics::SetBackend(backend);
  auto& sprites = platform::Graphics::Sprites();
  sprites.SetRoot(assets + "/sprites");
  // Drawn a little larger than the screen needs so scaled-down sprites stay crisp.
  sprites.SetScale(1.15f * platform::Screen::height() / platform::Screen::REFERENCE_HEIGHT);

  std::unique_ptr<platform::AudioBackend> audio;
  if (!opt.headless) audio = platform::SdlAudioBackend::Open();
  if (!audio) audio = std::make_unique<platform::NullAudioBackend>();
  platform::SoundManager::Instance().Init(std::move(audio), assets + "/sounds");

  platform::PlatformServicesOptions serviceOptions;
  if (!opt.dataDir.empty()) serviceOptions.dataDirArgument = opt.dataDir;
  if (!opt.server.empty()) serviceOptions.serverUrl = opt.server;
  serviceOptions.assetsRoot = assets;
  // The window shows the service cards and toasts; headless runs answer them from the settings.
  std::unique_ptr<platform::WindowPresenter> screenPresenter;
  if (!opt.headless) {
    screenPresenter = std::make_unique<platform::WindowPresenter>();
    serviceOptions.presenter = screenPresenter.get();
  }
  platform::PlatformServices services(std::move(serviceOptions));
  plumvale::AppServices::Bind(&services);
  // Preferences reach disk when the window is minimised.
  if (window)
    window->SetPauseCallback([&services](bool paused) {
      if (paused) services.OnPause();
    });

  int status = 0;
  {
    platform::Engine engine(platform::Engine::Options{.headless = opt.headless});
    platform::Time::SetTargetFrameRate(50);
    if (opt.seed >= 0) platform::Random::SetSeed(static_cast<std::uint64_t>(opt.seed));
    platform::Presentation::Install(engine, backend);
    engine.AddPhaseHook(platform::FramePhase::Input, [&services] { services.Update(); });
    if (opt.play > 0) {
      if (!plumvale::app::RegisterPlayStartScene(opt.play)) return 1;
      platform::SceneManager::LoadSceneAdditive(plumvale::app::PLAY_START_SCENE);
      if (opt.autoplay) plumvale::app::EnablePlayAutopilot();
    } else {
      plumvale::app::RegisterStartScenes();
      plumvale::app::LoadFirstScene();
    }
    if (opt.showcase && opt.play == 0) {
      plumvale::app::RegisterShowcaseScene();
      platform::SceneManager::LoadSceneAdditive(plumvale::app::SHOWCASE_SCENE);
    }
    if (!opt.popup.empty() && !plumvale::app::OpenPopupPreview(opt.popup)) {
      std::fprintf(stderr, "unknown popup %s\n", opt.popup.c_str());
      return 2;
    }

    if (opt.headless) {
      long frames = opt.frames < 0 ? 1 : std::max(1L, opt.frames);
      for (long f = 0; f < frames && !platform::Application::IsQuitRequested() &&
                       !services.DeviceServices().QuitRequested();
           ++f)
        engine.StepFrame();
    } else {
      long frame = 0;
      bool captured = false;
      engine.RunPaced([&] {
        if (!window->PumpEvents() || platform::Application::IsQuitRequested() ||
            services.DeviceServices().QuitRequested())
          return false;
        if (opt.frames >= 0 && frame >= opt.frames) return false;
        if (!opt.screenshot.empty() && opt.frames >= 0 && frame == opt.frames - 1 && !captured) {
          window->Backend().RequestCapture();
          captured = true;
        }
        ++frame;
        return true;
      });
    }
    if (opt.play > 0 && plumvale::GameMain::main != nullptr) {
      const plumvale::GameMain& game = *plumvale::GameMain::main;
      std::printf("level %d: score %d, %d moves left, %s\n", opt.play, game.Score(),
                  game.MoveCount(),
                  !game.isGameResult                                         ? "playing"
                  : game.failReason == plumvale::GameFailResultReason::Clear ? "cleared"
                                                                             : "lost");
    } else if (opt.headless)
      std::printf("scene changes: %d, in front: %d\n", plumvale::app::CompletedSceneChanges(),
                  static_cast<int>(plumvale::SceneControlManager::Instance().CurrentSceneType));
    if (!opt.screenshot.empty()) {
      platform::Bitmap shot = backend->ReadPixels();
      if (shot.Empty() || !shot.WritePng(opt.screenshot)) {
        std::fprintf(stderr, "no screenshot written to %s\n", opt.screenshot.c_str());
        status = 1;
      } else {
        std::printf("wrote %s (%dx%d)\n", opt.screenshot.c_str(), shot.width, shot.height);
      }
    }
    platform::SoundManager::Instance().StopAllSFX();
    platform::Application::NotifyQuit();
    services.OnQuit();
  }
  if (window) window->SetPauseCallback(nullptr);
  plumvale::AppServices::Bind(nullptr);
  platform::SoundManager::Instance().Shutdown();
  platform::Graphics::Shutdown();
  platform::Graphics::SetBackend(nullptr);
  window.reset();
  offscreen.reset();
  SDL_Quit();
  return status;
}
