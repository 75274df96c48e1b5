// A headless app with an overlay canvas the size of the screen (canvas units are screen pixels,
// origin at the centre) and an event system, for the interface controls.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/audio/sound_manager.h"
#include "platform/input/input.h"
#include "platform/render/graphics.h"
#include "platform/render/null_render_backend.h"
#include "platform/render/presentation.h"
#include "platform/render/screen.h"
#include "platform/runtime/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/headless_app.h"

namespace plumvale::test {

// Drives interface controls through fed input events and whole frames, with no real window or
// device. SetUp resets the input state, fixes the screen size, installs a render backend and app,
// then creates the canvas and event system; TearDown takes this down again. Tests build controls
// with Box and Label, then act through Press, Release, Click and Drag, which take canvas points,
// turn them into screen points and step the app so that the events are handled before the call
// returns.
class ToolkitTest : public ::testing::Test {
 protected:
  static constexpr int WIDTH = 400, HEIGHT = 600;

  void SetUp() override {
    platform::Input::Reset();
    platform::Screen::SetSize(WIDTH, HEIGHT);
    backend_ = std::make_unique<platform::NullRenderBackend>(WIDTH, HEIGHT);
    platform::Graphics::SetBackend(backend_.get());
    app_ = std::make_unique<HeadlessApp>();
    platform::Presentation::Install(app_->Engine(), backend_.get());
    canvas = platform::GameObject::Create("Canvas");
    canvas->AddComponent<platform::Canvas>();
    events = platform::GameObject::Create("EventSystem")->AddComponent<platform::EventSystem>();
  }
  // The app goes first, while the backend it was given still exists. Graphics holds only a raw
  // pointer to the backend, so that is cleared before the backend is destroyed.
  void TearDown() override {
    app_.reset();
    platform::SoundManager::Instance().Shutdown();
    platform::Graphics::Shutdown();
    platform::Graphics::SetBackend(nullptr);
    backend_.reset();
    platform::Input::Reset();
  }

  HeadlessApp& App() { return *app_; }
  platform::NullRenderBackend& Backend() { return *backend_; }

  // A box under `parent` at a centre offset from the parent's centre.
  static platform::GameObject* Box(const std::string& name, platform::GameObject* parent, float w,
                                   float h, float x = 0, float y = 0) {
    platform::GameObject* go = platform::GameObject::Create(name, parent);
    platform::RectTransform* rt = platform::RectOf(go);
    rt->sizeDelta = {w, h};
    rt->SetAnchoredPosition({x, y});
    return go;
  }
  static platform::Text* Label(platform::GameObject* go, int size = 24) {
    auto* text = go->AddComponent<platform::Text>();
    text->fontSize = size;
    text->alignment = platform::TextAnchor::MiddleLeft;
    text->horizontalOverflow = platform::HorizontalWrapMode::Overflow;
    text->raycastTarget = false;
    return text;
  }

  // Screen point of a canvas point (canvas centre = screen centre).
  static platform::Vec2 Screen(platform::Vec2 canvasPoint) {
    // Moves the origin from the centre to a corner: canvas (0, 0) becomes (200, 300), and (-200,
    // -300) becomes (0, 0).
    return {canvasPoint.x + WIDTH / 2.0f, canvasPoint.y + HEIGHT / 2.0f};
  }
  void Press(platform::Vec2 canvasPoint) {
    platform::Vec2 p = Screen(canvasPoint);
    // The move comes first so that the pointer is already at the point when the button goes down;
    // both events fall in the same frame.
    platform::Input::Feed(platform::InputEvent::MouseMove(p.x, p.y));
    platform::Input::Feed(platform::InputEvent::MouseDown(p.x, p.y));
    App().StepFrames(1);
  }
  void Release(platform::Vec2 canvasPoint) {
    platform::Vec2 p = Screen(canvasPoint);
    platform::Input::Feed(platform::InputEvent::MouseUp(p.x, p.y));
    App().StepFrames(1);
  }
  void Click(platform::Vec2 canvasPoint) {
    Press(canvasPoint);
    Release(canvasPoint);
  }
  // Takes steps + 2 frames: one for the press, one for each move, one for the release. From x = 0
  // to 100 in 5 steps, the moves land on 20, 40, 60, 80 and 100.
  void Drag(platform::Vec2 from, platform::Vec2 to, int steps = 5) {
    Press(from);
    for (int i = 1; i <= steps; ++i) {
      platform::Vec2 p =
          Screen({from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
      platform::Input::Feed(platform::InputEvent::MouseMove(p.x, p.y));
      App().StepFrames(1);
    }
    Release(to);
  }

  // Set afresh by SetUp for each test; the fixture never deletes them.
  platform::GameObject* canvas = nullptr;
  platform::EventSystem* events = nullptr;

 private:
  std::unique_ptr<HeadlessApp> app_;
  std::unique_ptr<platform::NullRenderBackend> backend_;
};

}  // namespace plumvale::test
