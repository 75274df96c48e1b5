/*
 * Runs the whole game headless for a test. Construction clears the input, opens the host and
 * starts the game, and stepping moves the engine on frame by frame. Taps and keys are fed as input
 * events with a frame stepped after the press and another after the release, so the game sees the
 * two apart. Taps and the pressable count share one idea of where a control is: the middle of its
 * box.
 */
#include "tests/app/app_run.h"

#include "app/app_start.h"
#include "level/map_data.h"
#include "platform/input/input.h"
#include "platform/input/input_event.h"
#include "platform/render/screen.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "support/test_output.h"

namespace plumvale::test {

namespace {
// Corners 0 and 2 lie diagonally opposite, so (100, 40) and (300, 80) give (200, 60). The object
// must have a rect, as its pointer is not checked.
platform::Vec2 CentreOf(platform::GameObject* go) {
  platform::Vec3 c[4];
  platform::RectOf(go)->GetWorldCorners(c);
  return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}
}  // namespace

AppRun::AppRun(app::AppOptions options, bool pixels) : options_(std::move(options)) {
  options_.headless = true;
  options_.dataDir = data_.path().string();
  // A screenshot file gives the run an offscreen surface to draw its frames on.
  if (pixels && options_.screenshot.empty()) options_.screenshot = (data_ / "frame.png").string();
  // Input state is shared by the whole process, so events left by an earlier run must go before
  // this host opens.
  platform::Input::Reset();
  host_ = std::make_unique<app::AppHost>(options_);
  // StartGame runs only when the host opened; a failure of either leaves Started() false for the
  // test to assert.
  started_ = host_->Open(nullptr) && app::StartGame(options_);
}

AppRun::~AppRun() {
  host_.reset();
  MapData::InstallMain(nullptr);
  platform::Input::Reset();
}

void AppRun::Step(int frames) {
  for (int i = 0; i < frames; ++i) host_->Engine().StepFrame();
}

// Tests pred up to maxFrames + 1 times: the last call sees the result of the final frame, and with
// maxFrames 0 it is still asked once.
bool AppRun::StepUntil(const std::function<bool()>& pred, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (pred()) return true;
    Step();
  }
  return pred();
}

platform::Bitmap AppRun::Frame(const std::string& file) {
  platform::Bitmap frame = host_->Capture();
  if (!file.empty()) {
    EXPECT_TRUE(frame.WritePng(OutputPath(file).string())) << file;
  }
  return frame;
}

platform::GameObject* AppRun::Find(const std::string& name) {
  platform::GameObject* found = nullptr;
  platform::GameObject::ForEach([&](platform::GameObject* go) {
    // A later match overwrites an earlier one, so the last active object visited wins.
    if (go->GetName() == name && go->ActiveInHierarchy()) found = go;
    return true;
  });
  return found;
}

void AppRun::Tap(platform::GameObject* go) {
  ASSERT_NE(go, nullptr);
  // The point is taken once, before the press, so the release lands on the same spot even if the
  // press moves or destroys the object.
  const platform::Vec2 p = CentreOf(go);
  platform::Input::Feed(platform::InputEvent::MouseMove(p.x, p.y));
  platform::Input::Feed(platform::InputEvent::MouseDown(p.x, p.y));
  Step();
  platform::Input::Feed(platform::InputEvent::MouseUp(p.x, p.y));
  Step();
}

void AppRun::Key(platform::KeyCode key) {
  platform::Input::Feed(platform::InputEvent::Key(key, true));
  Step();
  platform::Input::Feed(platform::InputEvent::Key(key, false));
  Step();
}

int PressableOnScreen() {
  platform::EventSystem* input = platform::EventSystem::current();
  if (input == nullptr || !input->IsEnabled()) return 0;
  int pressable = 0;
  for (platform::Button* button : platform::FindObjectsOfType<platform::Button>()) {
    platform::GameObject* go = button->GetGameObject();
    if (!go->ActiveInHierarchy() || !button->IsInteractable()) continue;
    const platform::Vec2 p = CentreOf(go);
    if (p.x < 0 || p.y < 0 || p.x > static_cast<float>(platform::Screen::width()) ||
        p.y > static_cast<float>(platform::Screen::height()))
      continue;
    platform::GameObject* top = platform::EventSystem::RaycastTop(p);
    // The ray may hit a child, such as a label on the button, and that still counts as the
    // button's own press.
    if (top != nullptr && (top == go || top->GetTransform().IsChildOf(&go->GetTransform())))
      ++pressable;
  }
  return pressable;
}

}  // namespace plumvale::test
