/*
 * Opens a resizable window with its renderer and turns SDL's event queue into game input, pause
 * reports and redraw requests. Create makes the window, then the backend, then the first layout,
 * and returns null if the window or the backend fails. UpdateLayout hands the same screen area to
 * the backend, to Screen and to the input mapping, so drawing, layout and pointer positions agree.
 */
#include "platform/render/sdl_window.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <cstdio>

#include "platform/input/input.h"
#include "platform/render/screen.h"
#include "platform/runtime/application.h"

namespace platform {

std::unique_ptr<SdlWindow> SdlWindow::Create(const std::string& title, int width, int height,
                                             WindowRenderer renderer) {
  if (!(SDL_WasInit(SDL_INIT_VIDEO) & SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "[window] no video: %s\n", SDL_GetError());
    return nullptr;
  }
  auto w = std::unique_ptr<SdlWindow>(new SdlWindow());
  w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w->window_) {
    std::fprintf(stderr, "[window] cannot open a window: %s\n", SDL_GetError());
    return nullptr;
  }
  SDL_SetWindowMinimumSize(w->window_, 270, 480);
  w->backend_ = SdlRenderBackend::CreateForWindow(w->window_, false, renderer);
  if (!w->backend_) return nullptr;
  w->UpdateLayout();
  SDL_StartTextInput();
  return w;
}

SdlWindow::~SdlWindow() {
  // The renderer draws into the window, so it must go first; left to the member's own destructor
  // it would outlive the window.
  backend_.reset();
  if (window_) SDL_DestroyWindow(window_);
}

RectInt SdlWindow::ScreenArea(int ow, int oh) {
  // The screen is the whole window, upright or lying; only a window narrower or wider than a
  // phone held either way gets bars.
  int vw = ow, vh = oh;
  // A 2100x700 output is wider than 21:9, so the width becomes 1633 with a bar of 233 on the left.
  // A 400x1000 output is narrower than 9:21, so the height becomes 933 with a bar of 33 on top.
  if (vh > 0 && static_cast<float>(vw) / static_cast<float>(vh) > Screen::WIDEST_ASPECT)
    vw = static_cast<int>(std::lround(static_cast<float>(vh) * Screen::WIDEST_ASPECT));
  else if (vh > 0 && static_cast<float>(vw) / static_cast<float>(vh) < Screen::NARROWEST_ASPECT)
    vh = static_cast<int>(std::lround(static_cast<float>(vw) / Screen::NARROWEST_ASPECT));
  return {(ow - vw) / 2, (oh - vh) / 2, vw, vh};
}

void SdlWindow::UpdateLayout() {
  int ow = 0, oh = 0, ww = 0, wh = 0;
  backend_->OutputSize(ow, oh);
  SDL_GetWindowSize(window_, &ww, &wh);
  const RectInt vp = ScreenArea(ow, oh);
  backend_->SetViewport(vp);
  Screen::SetSize(vp.width, vp.height);
  mapping_.viewport = vp;
  mapping_.windowWidth = ww;
  mapping_.windowHeight = wh;
  // Output pixels per window unit: 2 where a window 540 units wide has 1080 pixels. A window
  // without width gets 1, which avoids dividing by zero.
  mapping_.scaleX = ww > 0 ? static_cast<float>(ow) / ww : 1;
  mapping_.scaleY = wh > 0 ? static_cast<float>(oh) / wh : 1;
}

void SdlWindow::ReportPause(bool paused) {
  // Maximising a window that was not paused also reports false, so only a real change is passed
  // on.
  if (paused == Application::IsPaused()) return;
  Application::NotifyPause(paused);
  if (onPause_) onPause_(paused);
}

bool SdlWindow::PumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) {
      // The loop goes on after a close, so the events still queued are handled before false is
      // returned.
      open_ = false;
      continue;
    }
    if (e.type == SDL_WINDOWEVENT) {
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          open_ = false;
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
          UpdateLayout();
          redraw_ = true;
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
          redraw_ = true;
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          ReportPause(true);
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          ReportPause(false);
          redraw_ = true;
          break;
        default:
          break;
      }
      continue;
    }
    InputEvent ev;
    // Events that have no meaning as input are dropped here.
    if (TranslateSdlEvent(e, mapping_, ev)) Input::Feed(ev);
  }
  return open_;
}

}  // namespace platform
