/*
 * Converts points between world, viewport and screen space for an orthographic camera, and keeps
 * enabled cameras listed in the render world. The viewport runs from 0 to 1 across the camera's
 * rect, and conversions between world and screen pass through it. Only the camera's position and
 * size count here; its rotation is not used.
 */
#include "platform/render/camera.h"

#include <algorithm>

#include "platform/render/render_world.h"
#include "platform/render/screen.h"
#include "platform/runtime/game_object.h"

namespace platform {

void Camera::OnEnable() { RenderWorld::Get().AddCamera(this); }
void Camera::OnDisable() {
  // Uses Find, so disabling a camera does nothing when there is no render world.
  if (RenderWorld* w = RenderWorld::Find()) w->RemoveCamera(this);
}

// The first camera flagged as main wins; with none flagged, the first in the list stands in.
Camera* Camera::main() {
  RenderWorld* world = RenderWorld::Find();
  if (!world) return nullptr;
  auto cams = world->Cameras();
  for (Camera* c : cams)
    if (c->isMainCamera) return c;
  return cams.empty() ? nullptr : cams.front();
}

std::vector<Camera*> Camera::allCameras() {
  RenderWorld* world = RenderWorld::Find();
  return world ? world->Cameras() : std::vector<Camera*>{};
}

// Rounded to the nearest pixel and at least 1, so aspect and the screen conversions do not divide
// by zero.
int Camera::pixelWidth() const {
  return std::max(1, static_cast<int>(rect.width * Screen::width() + 0.5f));
}
int Camera::pixelHeight() const {
  return std::max(1, static_cast<int>(rect.height * Screen::height() + 0.5f));
}
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / pixelHeight(); }

RectInt Camera::pixelRect() const {
  return {static_cast<int>(rect.x * Screen::width() + 0.5f),
          static_cast<int>(rect.y * Screen::height() + 0.5f), pixelWidth(), pixelHeight()};
}

// orthographicSize is half the visible height: 1080 pixels at size 5 give 108 pixels per unit.
float Camera::PixelsPerUnit() const {
  float size = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
  return pixelHeight() / (2 * size);
}

// The camera's own position maps to (0.5, 0.5), and z becomes the depth in front of it.
// ViewportToWorldPoint is the exact reverse, so change both together.
Vec3 Camera::WorldToViewportPoint(Vec3 w) const {
  Vec3 c = GetTransform().Position();
  float h = 2 * orthographicSize, wd = h * aspect();
  return {(w.x - c.x) / wd + 0.5f, (w.y - c.y) / h + 0.5f, w.z - c.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
  Vec3 c = GetTransform().Position();
  float h = 2 * orthographicSize, wd = h * aspect();
  return {c.x + (v.x - 0.5f) * wd, c.y + (v.y - 0.5f) * h, c.z + v.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 v) const {
  RectInt r = pixelRect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 s) const {
  RectInt r = pixelRect();
  return {(s.x - r.x) / r.width, (s.y - r.y) / r.height, s.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 w) const {
  return ViewportToScreenPoint(WorldToViewportPoint(w));
}
Vec3 Camera::ScreenToWorldPoint(Vec3 s) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(s));
}

// Starts at the camera's own depth and points along +z, the same direction for all pixels since
// there is no perspective.
Ray Camera::ScreenPointToRay(Vec3 s) const {
  Vec3 p = ScreenToWorldPoint({s.x, s.y, 0});
  return {p, {0, 0, 1}};
}

// World y goes up and backend y goes down from the top, hence the negative d and the flip in ty.
// On a full 1920 by 1080 screen at size 5 with the camera at the origin, ppu is 108 and the offset
// (960, 540), so world (1, 1) lands on (1068, 432).
Affine2D Camera::WorldToBackend() const {
  Vec3 c = GetTransform().Position();
  RectInt r = pixelRect();
  float ppu = PixelsPerUnit();
  Affine2D m;
  m.a = ppu;
  m.b = 0;
  m.c = 0;
  m.d = -ppu;
  m.tx = r.x + r.width * 0.5f - c.x * ppu;
  m.ty = Screen::height() - (r.y + r.height * 0.5f) + c.y * ppu;
  return m;
}

}  // namespace platform
