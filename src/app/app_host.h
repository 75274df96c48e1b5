#pragma once
// The one host of every start of plumvale: SDL, the drawing backend (a window, an offscreen
// surface for a headless screenshot, or nothing), the sprites, sound, the platform services, the
// engine and the frame loop. A start registers and loads its scenes into the open host and runs
// it.
//
//   AppHost host(options);
//   if (!host.Open(argv[0])) return 1;
//   ... register and load the first scene ...
//   const long frames = host.Run([] { return finished; });
//   if (!host.WriteScreenshot()) return 1;

#include <functional>
#include <memory>
#include <string>

#include "app/app_options.h"
#include "app/frame_stats.h"
#include "platform/render/bitmap.h"

namespace platform {
class Engine;
class FrameRecorder;
class NullRenderBackend;
class PlatformServices;
class RenderBackend;
class SdlRenderBackend;
class SdlWindow;
class WindowPresenter;
enum class WindowRenderer;
}  // namespace platform

namespace plumvale::app {

class AppHost {
 public:
  explicit AppHost(AppOptions options);
  ~AppHost();
  AppHost(const AppHost&) = delete;
  AppHost& operator=(const AppHost&) = delete;

  // False, with a line on stderr, when SDL or the window cannot start.
  bool Open(const char* argv0);

  const AppOptions& Options() const { return options_; }
  const std::string& AssetsDir() const { return assets_; }
  platform::Engine& Engine() { return *engine_; }

  // Steps frames until the window closes, the app or the device asks to quit, the frame limit
  // (AppOptions::FrameLimit) is reached, or `finished` holds after a frame. Returns the frames
  // run. Headless runs draw none of them; a window draws each, and captures the last one for
  // --screenshot.
  long Run(const std::function<bool()>& finished = {});

  // Writes the last frame to --screenshot (a headless run draws it now). True when no screenshot
  // was asked for; false, with a line on stderr, when it could not be written.
  bool WriteScreenshot();
  // The frame as it stands (a headless run with --screenshot draws it now); empty without pixels.
  platform::Bitmap Capture();

 private:
  AppOptions options_;
  std::string assets_;
  bool sdl_ = false;
  bool captured_ = false;
  std::unique_ptr<platform::SdlWindow> window_;
  std::unique_ptr<platform::SdlRenderBackend> offscreen_;
  std::unique_ptr<platform::NullRenderBackend> nullBackend_;
  platform::RenderBackend* backend_ = nullptr;
  // What the frames are drawn through: an unchanged frame is not drawn again.
  std::unique_ptr<platform::FrameRecorder> recorder_;
  std::unique_ptr<FrameStats> frameStats_;
  std::unique_ptr<platform::WindowPresenter> presenter_;
  std::unique_ptr<platform::PlatformServices> services_;
  std::unique_ptr<platform::Engine> engine_;

  bool QuitAsked();
  platform::WindowRenderer ChosenWindowRenderer() const;
  void EndOfFrame();
};

}  // namespace plumvale::app
