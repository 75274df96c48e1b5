/*
 * Translates SDL events into the platform's own input events and keeps no state between calls.
 * TranslateSdlEvent picks a case by event type and fills only the fields of the output that this
 * kind uses, sending positions through ToScreen and keys through KeyFromSdl. A false return means
 * the output is not to be used, though some of its fields may already be written.
 */
#include "platform/input/sdl_input.h"

#include <SDL2/SDL.h>

namespace platform {

// The range cases rely on SDL and KeyCode both numbering digits, letters and function keys in
// unbroken runs: SDLK_c is 2 past SDLK_a, so it gives KeyCode::A + 2.
KeyCode KeyFromSdl(int k) {
  if (k >= SDLK_0 && k <= SDLK_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_a && k <= SDLK_z)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_F1 && k <= SDLK_F12)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_ESCAPE:
    // The Android back button acts as Escape.
    case SDLK_AC_BACK:
      return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::Return;
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_DELETE:
      return KeyCode::Delete;
    case SDLK_LSHIFT:
      return KeyCode::LeftShift;
    case SDLK_RSHIFT:
      return KeyCode::RightShift;
    case SDLK_LCTRL:
      return KeyCode::LeftControl;
    case SDLK_RCTRL:
      return KeyCode::RightControl;
    case SDLK_LALT:
      return KeyCode::LeftAlt;
    case SDLK_RALT:
      return KeyCode::RightAlt;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_HOME:
      return KeyCode::Home;
    case SDLK_END:
      return KeyCode::End;
    default:
      return KeyCode::None;
  }
}

namespace {

// Scales to output pixels, moves the origin to the viewport's corner, then flips y. With scale 2,
// viewport y 100 and height 1000, window y 150 gives 300 - 100 = 200, then 1000 - 200 = 800.
// Nothing is clamped, so points in the letterbox bars fall outside the screen's range.
void ToScreen(const ScreenMapping& m, float wx, float wy, float& x, float& y) {
  float px = wx * m.scaleX - m.viewport.x;
  float py = wy * m.scaleY - m.viewport.y;
  x = px;
  y = m.viewport.height - py;
}

int Button(int sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return 0;
  }
}

}  // namespace

bool TranslateSdlEvent(const SDL_Event& e, const ScreenMapping& m, InputEvent& out) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID) return false;  // the touch events carry it
      out.type =
          e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::MouseDown : InputEvent::Type::MouseUp;
      out.button = Button(e.button.button);
      ToScreen(m, static_cast<float>(e.button.x), static_cast<float>(e.button.y), out.x, out.y);
      return true;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
      out.type = InputEvent::Type::MouseMove;
      ToScreen(m, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), out.x, out.y);
      return true;
    case SDL_MOUSEWHEEL:
      out.type = InputEvent::Type::Wheel;
      out.wheel = static_cast<float>(e.wheel.y);
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      out.type = e.type == SDL_FINGERDOWN ? InputEvent::Type::TouchDown
                 : e.type == SDL_FINGERUP ? InputEvent::Type::TouchUp
                                          : InputEvent::Type::TouchMove;
      // SDL's finger ids are 64 bits wide; the mask keeps the low 31, so the int is never
      // negative.
      out.button = static_cast<int>(e.tfinger.fingerId & 0x7FFFFFFF);
      // SDL reports finger positions as fractions of the window, so 0.5 in an 800 wide window
      // becomes 400 before the usual mapping.
      ToScreen(m, e.tfinger.x * m.windowWidth, e.tfinger.y * m.windowHeight, out.x, out.y);
      return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // A held key repeats for text editing only; GetKeyDown still sees one press.
      out.repeat = e.key.repeat != 0;
      out.type = e.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
      out.key = KeyFromSdl(e.key.keysym.sym);
      return out.key != KeyCode::None;
    case SDL_TEXTINPUT:
      out.type = InputEvent::Type::Text;
      out.text = e.text.text;
      return true;
    default:
      return false;
  }
}

}  // namespace platform
