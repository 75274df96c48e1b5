#pragma once

#include <string>

#include "platform/input/key_code.h"

namespace platform {

// One raw input event, in game screen pixels with the origin at the bottom left. SDL events and
// scripted test events both arrive as these.
struct InputEvent {
  enum class Type {
    MouseDown,
    MouseUp,
    MouseMove,
    TouchDown,
    TouchMove,
    TouchUp,
    KeyDown,
    KeyUp,
    Text,
    Wheel
  };
  Type type = Type::MouseMove;
  int button = 0;  // mouse button (0 left, 1 right, 2 middle) or finger id
  float x = 0, y = 0;
  KeyCode key = KeyCode::None;
  std::string text;  // UTF-8, for Text
  float wheel = 0;
  bool repeat = false;  // a KeyDown that the keyboard repeats while the key is held

  static InputEvent Make(Type type, int button, float x, float y, KeyCode key = KeyCode::None) {
    InputEvent e;
    e.type = type;
    e.button = button;
    e.x = x;
    e.y = y;
    e.key = key;
    return e;
  }
  static InputEvent MouseDown(float x, float y, int button = 0) {
    return Make(Type::MouseDown, button, x, y);
  }
  static InputEvent MouseUp(float x, float y, int button = 0) {
    return Make(Type::MouseUp, button, x, y);
  }
  static InputEvent MouseMove(float x, float y) { return Make(Type::MouseMove, 0, x, y); }
  static InputEvent TouchDown(int finger, float x, float y) {
    return Make(Type::TouchDown, finger, x, y);
  }
  static InputEvent TouchMove(int finger, float x, float y) {
    return Make(Type::TouchMove, finger, x, y);
  }
  static InputEvent TouchUp(int finger, float x, float y) {
    return Make(Type::TouchUp, finger, x, y);
  }
  static InputEvent Key(KeyCode key, bool down) {
    return Make(down ? Type::KeyDown : Type::KeyUp, 0, 0, 0, key);
  }
  static InputEvent KeyRepeat(KeyCode key) {
    InputEvent e = Make(Type::KeyDown, 0, 0, 0, key);
    e.repeat = true;
    return e;
  }
  static InputEvent Text(std::string text) {
    InputEvent e;
    e.type = Type::Text;
    e.text = std::move(text);
    return e;
  }
};

}  // namespace platform
