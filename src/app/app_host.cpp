#include "app/app_host.h"
#include "composition/sorting_layers.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <utility>

#include "core/crypto/cipher_keys.h"
#include "core/di/app_services.h"
#include "core/util/game_info.h"
#include "platform/audio/null_audio_backend.h"
#include "platform/audio/sdl_audio_backend.h"
#include "platform/audio/sound_manager.h"
#include "platform/files/data_locations.h"
#include "platform/files/resources.h"
#include "platform/random/random.h"
#include "platform/render/asset_paths.h"
#include "platform/render/bitmap.h"
#include "platform/render/frame_recorder.h"
#include "platform/render/graphics.h"
#include "platform/render/null_render_backend.h"
#include "platform/render/presentation.h"
#include "platform/render/render_world.h"
#include "platform/render/screen.h"
#include "platform/render/sdl_render_backend.h"
#include "platform/render/sdl_window.h"
#include "platform/render/sprite_registry.h"
#include "platform/runtime/application.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/time.h"
#include "platform/services/platform_services.h"
#include "platform/services/window_presenter.h"
#include "platform/settings/settings.h"
#include "platform/settings/settings_keys.h"
#include "services/ads/ads_manager.h"

namespace plumvale::app {

AppHost::AppHost(AppOptions options) : options_(std::move(options)) {}

bool AppHost::Open(const char* argv0) {
  const bool headless = options_.headless;
  if (headless) {
    // No display and no sound device; SDL reads its drivers from the environment.
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  }
  if (SDL_Init(SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
    return false;
  }
  sdl_ = true;
  platform::Application::SetHeadless(headless);
  assets_ = platform::FindAssetsDir(argv0);

  if (!headless) {
    window_ = platform::SdlWindow::Create(GameName(), options_.width, options_.height,
                                          ChosenWindowRenderer());
    if (!window_) {
      std::fprintf(stderr, "no window could be opened; try --headless\n");
      return false;
    }
    backend_ = &window_->Backend();
  } else if (!options_.screenshot.empty() || options_.frameStats) {
    // Only a screenshot needs real pixels; the software renderer draws that one frame (every
    // frame, for frame stats).
    offscreen_ = platform::SdlRenderBackend::CreateOffscreen(options_.width, options_.height);
    if (!offscreen_) {
      std::fprintf(stderr, "no offscreen surface for the screenshot\n");
      return false;
    }
    backend_ = offscreen_.get();
  } else {
    nullBackend_ = std::make_unique<platform::NullRenderBackend>(options_.width, options_.height);
    backend_ = nullBackend_.get();
  }
  if (headless) platform::Screen::SetSize(options_.width, options_.height);
  platform::Graphics::SetBackend(backend_);
  auto& sprites = platform::Graphics::Sprites();
  sprites.SetRoot(assets_ + "/sprites");
  // Drawn a little larger than the screen needs so scaled-down sprites stay crisp; a lying
  // screen's popups are drawn as large as an upright one's, by its longer side.
  sprites.SetScale(platform::SpriteRegistry::ScaleForScreen(platform::Screen::width(),
                                                            platform::Screen::height()));

  std::unique_ptr<platform::AudioBackend> audio;
  if (!headless) audio = platform::SdlAudioBackend::Open();
  if (!audio) audio = std::make_unique<platform::NullAudioBackend>();
  platform::SoundManager::Instance().Init(std::move(audio), assets_ + "/sounds");

  platform::PlatformServicesOptions serviceOptions;
  if (!options_.dataDir.empty()) serviceOptions.dataDirArgument = options_.dataDir;
  if (!options_.server.empty()) serviceOptions.serverUrl = options_.server;
  serviceOptions.assetsRoot = assets_;
  serviceOptions.preferenceSavesInBackground = true;
  // The window shows the service cards and toasts; headless runs answer them from the settings.
  if (window_) {
    presenter_ = std::make_unique<platform::WindowPresenter>();
    serviceOptions.presenter = presenter_.get();
  }
  services_ = std::make_unique<platform::PlatformServices>(std::move(serviceOptions));
  AppServices::Bind(services_.get());
  // The table cache and the packet cipher take their keys from the settings.
  quillon::InstallCipherKeys(services_->AppSettings());
  // Preferences reach disk when the window is minimised.
  if (window_)
    window_->SetPauseCallback([services = services_.get()](bool paused) {
      if (paused) services->OnPause();
    });

  engine_ = std::make_unique<platform::Engine>(platform::Engine::Options{.headless = headless});
  plumvale::RegisterSortingLayers();
  platform::Time::SetTargetFrameRate(50);
  if (options_.seed) platform::Random::SetSeed(*options_.seed);
  // Headless frames are not drawn (but for frame stats): WriteScreenshot draws the one that is
  // kept.
  if (!headless || options_.frameStats) {
    recorder_ = std::make_unique<platform::FrameRecorder>(*backend_);
    platform::Presentation::Install(*engine_, recorder_.get());
  } else {
    platform::Presentation::Install(*engine_, nullptr);
  }
  if (options_.frameStats) frameStats_ = std::make_unique<FrameStats>();
  engine_->AddPhaseHook(platform::FramePhase::Input,
                        [services = services_.get()] { services->Update(); });
  // The ads manager starts once, before anything can ask for an advert.
  plumvale::AdsManager::RuntimeInit();
  return true;
}

platform::WindowRenderer AppHost::ChosenWindowRenderer() const {
  // The window opens before the services load the settings: read the one key the same way.
  const platform::DataLocations locations = platform::DataLocations::Resolve(
      options_.dataDir.empty() ? std::nullopt
                               : std::optional<std::filesystem::path>(options_.dataDir));
  const platform::Settings settings =
      platform::Settings::Load(platform::Resources(assets_), locations);
  return platform::WindowRendererFromName(
      settings.GetString(platform::settings_keys::WINDOW_RENDERER, "auto"));
}

bool AppHost::QuitAsked() {
  return platform::Application::IsQuitRequested() || services_->DeviceServices().QuitRequested();
}

long AppHost::Run(const std::function<bool()>& finished) {
  const long limit = options_.FrameLimit();
  long frame = 0;
  if (options_.headless) {
    while (frame < limit && !QuitAsked()) {
      engine_->StepFrame();
      EndOfFrame();
      ++frame;
      if (finished && finished()) break;
    }
    return frame;
  }
  // In a window the last frame is drawn with a capture for --screenshot: the one before the
  // limit, or one more after the run finished.
  const bool wantShot = !options_.screenshot.empty();
  bool closing = false;
  engine_->RunPaced([&] {
    if (frame > 0) EndOfFrame();
    if (!window_->PumpEvents() || QuitAsked() || closing) return false;
    if (window_->TakeRedrawRequest()) recorder_->Invalidate();
    if (limit >= 0 && frame >= limit) return false;
    if (frame > 0 && finished && finished()) {
      if (!wantShot) return false;
      closing = true;
    }
    if (wantShot && (closing || (limit >= 0 && frame == limit - 1))) {
      window_->Backend().RequestCapture();
      recorder_->Invalidate();
      captured_ = true;
    }
    ++frame;
    return true;
  });
  return frame;
}

void AppHost::EndOfFrame() {
  if (frameStats_) frameStats_->EndFrame(backend_->Stats());
}

bool AppHost::WriteScreenshot() {
  if (options_.screenshot.empty()) return true;
  if (!options_.headless && !captured_) {
    std::fprintf(stderr, "no screenshot written to %s: in a window it needs --frames N\n",
                 options_.screenshot.c_str());
    return false;
  }
  const platform::Bitmap shot = Capture();
  if (shot.Empty() || !shot.WritePng(options_.screenshot)) {
    std::fprintf(stderr, "no screenshot written to %s\n", options_.screenshot.c_str());
    return false;
  }
  std::printf("wrote %s (%dx%d)\n", options_.screenshot.c_str(), shot.width, shot.height);
  return true;
}

platform::Bitmap AppHost::Capture() {
  if (offscreen_) platform::RenderWorld::Get().Render(*offscreen_);
  return backend_ != nullptr ? backend_->ReadPixels() : platform::Bitmap{};
}

AppHost::~AppHost() {
  if (frameStats_) {
    const std::string renderer = window_      ? window_->Backend().RendererName()
                                 : offscreen_ ? offscreen_->RendererName()
                                              : std::string("none");
    frameStats_->Print(stdout, renderer, backend_->ScreenWidth() * backend_->ScreenHeight());
  }
  if (engine_) {
    platform::SoundManager::Instance().StopAllSFX();
    platform::Application::NotifyQuit();
    services_->OnQuit();
    engine_.reset();
  }
  if (window_) window_->SetPauseCallback(nullptr);
  if (services_) {
    AppServices::Bind(nullptr);
    services_.reset();
  }
  presenter_.reset();
  platform::SoundManager::Instance().Shutdown();
  platform::Graphics::Shutdown();
  platform::Graphics::SetBackend(nullptr);
  recorder_.reset();
  window_.reset();
  offscreen_.reset();
  nullBackend_.reset();
  if (sdl_) SDL_Quit();
}

}  // namespace plumvale::app
