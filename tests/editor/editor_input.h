#pragma once
// Scripted pointer and key input on the editor's controls, fed through the platform input.

#include <string>

#include "platform/input/input.h"
#include "platform/input/input_event.h"
#include "platform/render/graphics.h"
#include "platform/render/null_render_backend.h"
#include "platform/render/presentation.h"
#include "platform/render/screen.h"
#include "platform/runtime/game_object.h"
#include "platform/ui/rect_transform.h"
#include "support/headless_app.h"

namespace editortest {

class EditorInput {
 public:
  // Presents to a portrait screen of the reference size, so canvas units are pixels.
  explicit EditorInput(plumvale::test::HeadlessApp& app)
      : app_(app), backend_(platform::Screen::REFERENCE_WIDTH, platform::Screen::REFERENCE_HEIGHT) {
    platform::Input::Reset();
    platform::Screen::SetSize(platform::Screen::REFERENCE_WIDTH,
                              platform::Screen::REFERENCE_HEIGHT);
    platform::Graphics::SetBackend(&backend_);
    platform::Presentation::Install(app_.Engine(), &backend_);
    // The loading overlay of the first load fades out before anything can be pressed.
    app_.StepFrames(90);
  }
  ~EditorInput() {
    platform::Graphics::SetBackend(nullptr);
    platform::Input::Reset();
  }
  EditorInput(const EditorInput&) = delete;
  EditorInput& operator=(const EditorInput&) = delete;

  // The screen point at the centre of an object's rectangle.
  static platform::Vec2 CentreOf(platform::GameObject* go) {
    platform::Vec3 c[4];
    platform::RectOf(go)->GetWorldCorners(c);
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
  }
  void Tap(platform::GameObject* go) {
    const platform::Vec2 p = CentreOf(go);
    platform::Input::Feed(platform::InputEvent::MouseMove(p.x, p.y));
    platform::Input::Feed(platform::InputEvent::MouseDown(p.x, p.y));
    app_.StepFrames(1);
    platform::Input::Feed(platform::InputEvent::MouseUp(p.x, p.y));
    app_.StepFrames(1);
  }
  void Key(platform::KeyCode key) {
    platform::Input::Feed(platform::InputEvent::Key(key, true));
    platform::Input::Feed(platform::InputEvent::Key(key, false));
    app_.StepFrames(1);
  }
  // Focuses a field, clears it, types the text and ends the edit with Return.
  void TypeInto(platform::GameObject* field, const std::string& text) {
    Tap(field);
    Key(platform::KeyCode::End);
    for (int i = 0; i < 24; ++i) Key(platform::KeyCode::Backspace);
    platform::Input::Feed(platform::InputEvent::Text(text));
    app_.StepFrames(1);
    Key(platform::KeyCode::Return);
  }

 private:
  plumvale::test::HeadlessApp& app_;
  platform::NullRenderBackend backend_;
};

// A named descendant of an object (direct children first).
inline platform::GameObject* Child(platform::GameObject* parent, const std::string& name) {
  platform::Transform* t = parent->GetTransform().Find(name);
  return t != nullptr ? t->GetGameObject() : nullptr;
}

}  // namespace editortest
