/*
 * Works out the scale at which a popup stays inside its canvas. RoomOf turns the screen into
 * canvas units, ContentReach measures the art from the popup's origin, and FitScale compares the
 * two, so both must be in the same units.
 */
#include "ui/widgets/popup_fit.h"

#include <algorithm>

#include "platform/render/screen.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "ui/ui_manager.h"

namespace plumvale::popup_fit {

Room RoomOf(platform::GameObject* go) {
  Room room;
  auto* canvas = go != nullptr ? go->GetComponentInParent<platform::Canvas>() : nullptr;
  if (canvas == nullptr) return room;
  canvas = canvas->rootCanvas();
  canvas->UpdateLayout();
  const float scale = canvas->scaleFactor();
  if (scale <= 0.0f || platform::Screen::width() <= 0 || platform::Screen::height() <= 0)
    return room;
  room.size = {static_cast<float>(platform::Screen::width()) / scale,
               static_cast<float>(platform::Screen::height()) / scale};
  // The counter's reach is divided by the same scale as the screen: at scale 2, a height of 1080
  // gives 540 units and a reach of 120 gives a band of 60.
  if (UIManager::IsInstantiated()) room.band = UIManager::Instance().CoinCounterReach() / scale;
  return room;
}

platform::Vec2 ContentReach(platform::GameObject* go, platform::Vec2 room) {
  platform::Vec2 reach{0.0f, 0.0f};
  if (go == nullptr) return reach;
  platform::Transform& origin = go->GetTransform();
  for (platform::Graphic* g : go->GetComponentsInChildren<platform::Graphic>(true)) {
    platform::Vec3 corners[4];
    g->rectTransform()->GetWorldCorners(corners);
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (int i = 0; i < 4; ++i) {
      const platform::Vec3 p = origin.InverseTransformPoint(corners[i]);
      x0 = i == 0 ? p.x : std::min(x0, p.x);
      x1 = i == 0 ? p.x : std::max(x1, p.x);
      y0 = i == 0 ? p.y : std::min(y0, p.y);
      y1 = i == 0 ? p.y : std::max(y1, p.y);
    }
    // Both sides must fill the room to count as a backdrop; a strip as wide as the room but
    // shorter is still measured.
    if (x1 - x0 >= room.x && y1 - y0 >= room.y) continue;
    // The farther side counts: a graphic from -100 to 250 gives a reach of 250.
    reach.x = std::max({reach.x, -x0, x1});
    reach.y = std::max({reach.y, -y0, y1});
  }
  return reach;
}

float FitScale(platform::Vec2 reach, const Room& room) {
  float fit = 1.0f;
  const float halfWidth = room.size.x * 0.49f;
  // With 540 units and a band of 60, 210 are left on each side of the centre, so a reach of 300
  // gives 0.7.
  const float halfHeight = room.size.y * 0.5f - room.band;
  // An axis without reach or room is skipped, which leaves the scale alone and avoids a division
  // by zero.
  if (reach.x > 0.0f && halfWidth > 0.0f) fit = std::min(fit, halfWidth / reach.x);
  if (reach.y > 0.0f && halfHeight > 0.0f) fit = std::min(fit, halfHeight / reach.y);
  return fit;
}

}  // namespace plumvale::popup_fit
