// Scripted mouse gestures on the board, fed through the platform input like real events.
//
//   test::ScriptedPointer pointer(app);
//   pointer.Drag(3, 4, 30, 0);        // press cell (3, 4), move 30 px right, release
//   pointer.Tap(3, 4);                // press and release on the cell
//   pointer.Press(3, 4); pointer.Hold(10); pointer.Release();
#pragma once

#include "platform/runtime/engine.h"
#include "platform/runtime/vec.h"
#include "support/headless_app.h"

namespace plumvale::test {

class ScriptedPointer {
 public:
  explicit ScriptedPointer(HeadlessApp& app);
  ~ScriptedPointer();
  ScriptedPointer(const ScriptedPointer&) = delete;
  ScriptedPointer& operator=(const ScriptedPointer&) = delete;

  // Screen pixels (origin bottom left) of the centre of a board cell.
  static platform::Vec2 CellPoint(int x, int y);

  // Press at a point and step one frame.
  void PressAt(platform::Vec2 point);
  void Press(int x, int y) { PressAt(CellPoint(x, y)); }
  // Move the held pointer and step one frame.
  void MoveTo(platform::Vec2 point);
  // Keep the pointer where it is for some frames.
  void Hold(int frames);
  void Release();
  // Press on a cell, move by (dx, dy) pixels, step, release.
  void Drag(int x, int y, float dx, float dy);
  void Tap(int x, int y);

  platform::Vec2 Point() const { return point_; }

 private:
  HeadlessApp& app_;
  platform::Engine::HookId hook_ = 0;
  platform::Vec2 point_{};
};

}  // namespace plumvale::test
