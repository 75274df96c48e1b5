#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/input/sdl_input.h"
#include "platform/render/sdl_render_backend.h"

struct SDL_Window;

namespace platform {

// The game window: resizable; the game screen fills it, upright or lying.
// PumpEvents() turns SDL events into input events and app lifecycle reports.
class SdlWindow {
 public:
  static std::unique_ptr<SdlWindow> Create(const std::string& title, int width, int height,
                                           WindowRenderer renderer = WindowRenderer::Auto);
  ~SdlWindow();

  SdlRenderBackend& Backend() { return *backend_; }
  // Returns false once the window was closed.
  bool PumpEvents();
  // True once after the window was uncovered or resized: what it showed must be drawn anew.
  bool TakeRedrawRequest() {
    const bool asked = redraw_;
    redraw_ = false;
    return asked;
  }
  // Recomputes the screen area after a resize.
  void UpdateLayout();
  // The part of an output of that size the game screen takes (output pixels, top-left origin).
  static RectInt ScreenArea(int outputWidth, int outputHeight);
  SDL_Window* Handle() const { return window_; }
  // Besides the scene components (Application::NotifyPause), this hears minimise and restore.
  void SetPauseCallback(std::function<void(bool paused)> callback) {
    onPause_ = std::move(callback);
  }

 private:
  SdlWindow() = default;
  SDL_Window* window_ = nullptr;
  std::unique_ptr<SdlRenderBackend> backend_;
  ScreenMapping mapping_;
  bool open_ = true;
  bool redraw_ = true;
  std::function<void(bool)> onPause_;
  void ReportPause(bool paused);
};

}  // namespace platform
