/*
 * Turns board gestures into queued mouse events and steps the app so that they are taken in.
 * Press, move and release each feed their events and then run one frame, where the input phase
 * hook calls BeginFrame to apply them. point_ keeps the last pressed or moved position, so a
 * release lands where the pointer was left.
 */
#include "support/scripted_pointer.h"

#include "board/board_manager.h"
#include "platform/input/input.h"
#include "platform/input/input_event.h"
#include "platform/render/camera.h"

namespace plumvale::test {

ScriptedPointer::ScriptedPointer(HeadlessApp& app) : app_(app) {
  platform::Input::Reset();
  platform::Input::SetTouchSupported(false);
  // Queued events take effect at the start of the next frame.
  hook_ = app_.Engine().AddPhaseHook(platform::FramePhase::Input,
                                     [] { platform::Input::BeginFrame(); });
}

ScriptedPointer::~ScriptedPointer() {
  // The app must outlive the pointer, since its engine is still needed here to take the hook out.
  app_.Engine().RemovePhaseHook(hook_);
  platform::Input::Reset();
}

platform::Vec2 ScriptedPointer::CellPoint(int x, int y) {
  platform::Camera* cam = platform::Camera::main();
  // Without a camera or a board the gesture goes to a default point, so build the scene first.
  if (cam == nullptr || BoardManager::main == nullptr) return {};
  const platform::Vec3 s = cam->WorldToScreenPoint(BoardManager::main->GetSlotPosition(x, y));
  return {s.x, s.y};
}

void ScriptedPointer::PressAt(platform::Vec2 point) {
  point_ = point;
  platform::Input::Feed(platform::InputEvent::MouseMove(point.x, point.y));
  platform::Input::Feed(platform::InputEvent::MouseDown(point.x, point.y));
  app_.StepFrames(1);
}

void ScriptedPointer::MoveTo(platform::Vec2 point) {
  point_ = point;
  platform::Input::Feed(platform::InputEvent::MouseMove(point.x, point.y));
  app_.StepFrames(1);
}

void ScriptedPointer::Hold(int frames) { app_.StepFrames(frames); }

void ScriptedPointer::Release() {
  platform::Input::Feed(platform::InputEvent::MouseUp(point_.x, point_.y));
  app_.StepFrames(1);
}

void ScriptedPointer::Drag(int x, int y, float dx, float dy) {
  const platform::Vec2 from = CellPoint(x, y);
  PressAt(from);
  MoveTo({from.x + dx, from.y + dy});
  Release();
}

void ScriptedPointer::Tap(int x, int y) {
  PressAt(CellPoint(x, y));
  Release();
}

}  // namespace plumvale::test
