#pragma once
// What a player can see and press on a screen of the interface, from the bounds of its widgets
// (no pixels): every control lies inside the screen and the front-most thing under it is the
// control itself, and the visible art of a popup lies inside the screen.
//
//   ScreenAudit audit(960, 540);
//   for (const std::string& fault : audit.Controls(popup->GetGameObject())) ADD_FAILURE() << fault;

#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/vec.h"

namespace platform {
class GameObject;
}

namespace plumvale::test {

// A rectangle in screen pixels, y up (the space of the screen-overlay canvases).
struct ScreenBox {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float Width() const { return x1 - x0; }
  float Height() const { return y1 - y0; }
  platform::Vec2 Centre() const { return {(x0 + x1) / 2, (y0 + y1) / 2}; }
  bool Overlaps(const ScreenBox& o) const {
    return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
  }
  std::optional<ScreenBox> Intersect(const ScreenBox& o) const;
};

// "Canvas/Panel/ButtonClose"
std::string PathOf(const platform::GameObject* go);

// The axis-aligned bounds of an object's rectangle on screen.
ScreenBox BoxOf(platform::GameObject* go);
// The part of it that the clipping parents (masks, scrolled lists) let show; none when they hide
// all of it.
std::optional<ScreenBox> VisibleBoxOf(platform::GameObject* go);

class ScreenAudit {
 public:
  ScreenAudit(int width, int height, float slack = 1.5f)
      : width_(width), height_(height), slack_(slack) {}

  bool Inside(const ScreenBox& box) const;
  // Every active control (button, toggle, list, field) under root that shows: it lies inside the
  // screen, and, when it takes presses, the front-most widget at five points across it belongs
  // to the control (a list's row may pass under a button floating over the list: it scrolls
  // free). One line per fault.
  std::vector<std::string> Controls(platform::GameObject* root) const;
  // Every visible picture and label under root lies inside the screen (backdrops, and bands
  // across the whole screen, are left out).
  std::vector<std::string> Art(platform::GameObject* root) const;

 private:
  int width_, height_;
  float slack_;
};

}  // namespace plumvale::test
