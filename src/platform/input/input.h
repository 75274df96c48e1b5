#pragma once

#include <string>
#include <vector>

#include "platform/input/input_event.h"
#include "platform/input/key_code.h"
#include "platform/runtime/vec.h"

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;
  Vec2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

// Per-frame input state. Events are queued as they come (from SDL or from a test) and take effect
// together at the start of the next frame, so "down this frame" holds for exactly one frame.
// Positions are game screen pixels, origin bottom left.
class Input {
 public:
  static void Feed(const InputEvent& event);
  // Applies the queued events: called once a frame, first thing.
  static void BeginFrame();
  static void Reset();

  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  static Vec3 mousePosition();
  static float mouseScrollDelta();

  static int touchCount();
  static Touch GetTouch(int index);
  // Whether the touch screen is the pointer (the phone build); the desktop uses the mouse.
  static bool touchSupported();
  static void SetTouchSupported(bool touch);

  static bool GetKeyDown(KeyCode key);
  static bool GetKey(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool anyKeyDown();
  // Text typed this frame (UTF-8), for input fields.
  static const std::string& inputString();
  // This frame's key presses (the keyboard's repeats included) and typed text, in the order they
  // came: what a text field edits by.
  static const std::vector<InputEvent>& editingEvents();

  static size_t QueuedCount();
};

}  // namespace platform
