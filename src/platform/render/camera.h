#pragma once

#include <vector>

#include "platform/render/rect.h"
#include "platform/runtime/component.h"
#include "platform/runtime/transform.h"
#include "platform/runtime/vec.h"

namespace platform {

struct Ray {
  Vec3 origin;
  Vec3 direction{0, 0, 1};
};

enum class CameraClearFlags { SolidColor, DepthOnly, Nothing };

// An orthographic camera looking down +z. Cameras draw in order of `depth`; each draws the objects
// whose layer is in its culling mask. Screen points are pixels with the origin at the bottom left;
// viewport points run from 0 to 1 over the camera's rectangle.
class Camera : public Component {
 public:
  float orthographicSize = 5;  // half the view height in world units
  float depth = 0;
  uint32_t cullingMask = 0xFFFFFFFFu;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
  CameraClearFlags clearFlags = CameraClearFlags::DepthOnly;
  Rect rect{0, 0, 1, 1};  // normalised viewport rectangle
  bool orthographic = true;
  // The camera `Camera::main()` returns when several exist.
  bool isMainCamera = false;

  static Camera* main();
  static std::vector<Camera*> allCameras();  // enabled ones, by depth

  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;
  RectInt pixelRect() const;  // bottom-left origin
  float PixelsPerUnit() const;

  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;  // screen.z = distance in front of the camera
  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  Vec3 ViewportToScreenPoint(Vec3 viewport) const;
  Vec3 ScreenToViewportPoint(Vec3 screen) const;
  Ray ScreenPointToRay(Vec3 screen) const;
  // World units to screen pixels with a top-left origin: what the backends draw in.
  Affine2D WorldToBackend() const;

  bool Sees(int layer) const { return layer < 0 || layer > 31 || (cullingMask >> layer) & 1u; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace platform
