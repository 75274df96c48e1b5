#pragma once

#include "platform/render/color.h"
#include "platform/render/render_backend.h"
#include "platform/runtime/component.h"
#include "platform/runtime/transform.h"
#include "platform/runtime/vec.h"
#include "platform/tween/tween_targets.h"

namespace platform {

class RectTransform;

// Base of everything a canvas draws inside a rect transform: a colour and whether pointer hit
// tests stop on it.
class Graphic : public Component, public AlphaTarget {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  RectTransform* rectTransform();
  // Draws into the rectangle; `toScreen` maps the object's local units to backend pixels and
  // `alpha` is what the canvas groups above leave.
  virtual void DrawGraphic(RenderBackend& backend, const Affine2D& toScreen, float alpha) = 0;
  // Whether a world point (in the canvas plane) lies on it.
  virtual bool HitTest(Vec2 world);
  void CrossFadeColor(Color target) { color = target; }
  float GetAlpha() const override { return color.a; }
  void SetAlpha(float alpha) override { color.a = alpha; }

 protected:
  void Awake() override;
};

}  // namespace platform
