/*
 * Turns queued input events into per-frame state that the rest of the program queries. Feed only
 * appends to a queue; BeginFrame clears last frame's edges, then applies the queue in order, so it
 * must run once per frame before the queries. All of it lives in one shared State with no locking,
 * so the calls belong on one thread.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <bitset>

namespace platform {

namespace {

constexpr int kButtons = 3;
constexpr int kKeys = static_cast<int>(KeyCode::Count);

// held and keyHeld last across frames; down, up, wheel, text and editing describe the current
// frame only.
struct State {
  std::vector<InputEvent> queue;
  bool held[kButtons] = {};
  bool down[kButtons] = {};
  bool up[kButtons] = {};
  Vec3 mouse;
  float wheel = 0;
  std::bitset<kKeys> keyHeld, keyDown, keyUp;
  std::string text;
  std::vector<InputEvent> editing;
  std::vector<Touch> touches;
  bool touchSupported = false;
};

State& S() {
  static State state;
  return state;
}

// Codes out of range fall on the first or last key, so the bitsets are never indexed outside their
// size.
int KeyIndex(KeyCode key) { return std::clamp(static_cast<int>(key), 0, kKeys - 1); }

}  // namespace

void Input::Feed(const InputEvent& event) { S().queue.push_back(event); }
size_t Input::QueuedCount() { return S().queue.size(); }

void Input::Reset() {
  // Touch support describes the device, not the input so far, so it survives; queued events are
  // dropped.
  bool touch = S().touchSupported;
  S() = State();
  S().touchSupported = touch;
}

void Input::BeginFrame() {
  State& s = S();
  for (int b = 0; b < kButtons; ++b) s.down[b] = s.up[b] = false;
  s.keyDown.reset();
  s.keyUp.reset();
  s.text.clear();
  s.editing.clear();
  s.wheel = 0;
  // Touches that ended last frame leave; the rest stand still until an event moves them.
  std::erase_if(s.touches, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (Touch& t : s.touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  std::vector<InputEvent> events;
  // Leaves the queue empty for the next frame's events.
  events.swap(s.queue);
  for (const InputEvent& e : events) {
    // Button 5 counts as button 2 here. Touch events carry the finger id in the same field and use
    // it unclamped.
    int b = std::clamp(e.button, 0, kButtons - 1);
    switch (e.type) {
      case InputEvent::Type::MouseDown:
        s.mouse = {e.x, e.y, 0};
        // Only a change from released to held counts as a press. A press and release within one
        // frame sets both down and up and leaves held false.
        if (!s.held[b]) s.down[b] = true;
        s.held[b] = true;
        break;
      case InputEvent::Type::MouseUp:
        s.mouse = {e.x, e.y, 0};
        if (s.held[b]) s.up[b] = true;
        s.held[b] = false;
        break;
      case InputEvent::Type::MouseMove:
        s.mouse = {e.x, e.y, 0};
        break;
      case InputEvent::Type::Wheel:
        s.wheel += e.wheel;
        break;
      case InputEvent::Type::TouchDown: {
        Touch t;
        t.fingerId = e.button;
        t.position = {e.x, e.y};
        t.phase = TouchPhase::Began;
        // A finger id seen again replaces its old touch, so each id appears at most once.
        std::erase_if(s.touches, [&](const Touch& o) { return o.fingerId == e.button; });
        s.touches.push_back(t);
        break;
      }
      case InputEvent::Type::TouchMove:
      case InputEvent::Type::TouchUp:
        for (Touch& t : s.touches) {
          if (t.fingerId != e.button) continue;
          Vec2 p{e.x, e.y};
          // Moves within a frame add up: from x 10 to 13 to 18 gives a delta of 3 + 5 = 8.
          t.deltaPosition += p - t.position;
          t.position = p;
          if (e.type == InputEvent::Type::TouchUp)
            t.phase = TouchPhase::Ended;
          else if (t.phase != TouchPhase::Began)
            t.phase = TouchPhase::Moved;
        }
        break;
      case InputEvent::Type::KeyDown: {
        int k = KeyIndex(e.key);
        // Auto-repeat does not set keyDown again, but each repeat is added to editing, in arrival
        // order with the text.
        if (!s.keyHeld[k]) s.keyDown[k] = true;
        s.keyHeld[k] = true;
        s.editing.push_back(e);
        break;
      }
      case InputEvent::Type::KeyUp: {
        int k = KeyIndex(e.key);
        if (s.keyHeld[k]) s.keyUp[k] = true;
        s.keyHeld[k] = false;
        break;
      }
      case InputEvent::Type::Text:
        s.text += e.text;
        s.editing.push_back(e);
        break;
    }
  }
}

// Unlike events, queries do not clamp: button 5 is simply false.
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < kButtons && S().down[b]; }
bool Input::GetMouseButton(int b) { return b >= 0 && b < kButtons && S().held[b]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < kButtons && S().up[b]; }
Vec3 Input::mousePosition() { return S().mouse; }
float Input::mouseScrollDelta() { return S().wheel; }

int Input::touchCount() { return static_cast<int>(S().touches.size()); }
// Returns a copy, or a default Touch for a bad index. Indexes shift when an earlier touch leaves,
// so follow a finger by fingerId.
Touch Input::GetTouch(int index) {
  const auto& t = S().touches;
  return index >= 0 && index < static_cast<int>(t.size()) ? t[index] : Touch{};
}
bool Input::touchSupported() { return S().touchSupported; }
void Input::SetTouchSupported(bool touch) { S().touchSupported = touch; }

bool Input::GetKeyDown(KeyCode key) { return S().keyDown[KeyIndex(key)]; }
bool Input::GetKey(KeyCode key) { return S().keyHeld[KeyIndex(key)]; }
bool Input::GetKeyUp(KeyCode key) { return S().keyUp[KeyIndex(key)]; }
// Mouse buttons count as keys here.
bool Input::anyKeyDown() {
  const State& s = S();
  return s.keyDown.any() || s.down[0] || s.down[1] || s.down[2];
}
// The reference is to live state: its content changes at the next BeginFrame.
const std::string& Input::inputString() { return S().text; }
const std::vector<InputEvent>& Input::editingEvents() { return S().editing; }

}  // namespace platform
