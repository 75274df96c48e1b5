#pragma once

#include "platform/input/input_event.h"
#include "platform/render/rect.h"

union SDL_Event;

namespace platform {

// How window coordinates map onto the game screen (the letterboxed area of the window).
struct ScreenMapping {
  float scaleX = 1, scaleY = 1;  // output pixels per window coordinate (high-DPI screens)
  int windowWidth = 0, windowHeight = 0;
  RectInt viewport;  // game screen in output pixels, top-left origin
};

// Turns an SDL mouse, touch, key or text event into ours; false for anything else.
bool TranslateSdlEvent(const SDL_Event& event, const ScreenMapping& mapping, InputEvent& out);
KeyCode KeyFromSdl(int sdlKeycode);

}  // namespace platform
