/*
 * Keeps a number within a range and mirrors it in the anchors of the fill and handle rectangles.
 * Presses and drags go through SetFromPointer, which turns the screen position into a fraction of
 * the slider's own rectangle and then follows the same path as SetValue: clamp, move the anchors,
 * notify on change.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/render/camera.h"
#include "platform/runtime/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace platform {

float Slider::Clamp(float v) const {
  // std::clamp needs its bounds in order, so they are sorted for a slider whose minValue is above
  // its maxValue.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValueWithoutNotify(float v) {
  value_ = Clamp(v);
  UpdateVisuals();
}

void Slider::SetValue(float v) {
  float old = value_;
  SetValueWithoutNotify(v);
  // Compared after clamping and rounding: with wholeNumbers on and a value of 3, setting 3.2 gives
  // 3 again and calls no listener.
  if (value_ != old) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
  // An empty range would divide by zero. A reversed one works: minimum 10, maximum 0 and value 4
  // give -6 / -10 = 0.6.
  if (std::fabs(maxValue - minValue) < 1e-9f) return 0;
  return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n) { SetValue(minValue + (maxValue - minValue) * n); }

void Slider::OnEnable() {
  Selectable::OnEnable();
  // The limits may have changed since the value was set, so it is clamped again, without calling
  // listeners.
  SetValueWithoutNotify(value_);
}

void Slider::UpdateVisuals() {
  float n = normalizedValue();
  bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  int axis = vertical ? 1 : 0;
  auto set = [](Vec2& v, int a, float x) { (a == 0 ? v.x : v.y) = x; };
  // Only the anchors along the sliding axis move. At n = 0.25 the fill spans 0 to 0.25, or 0.75 to
  // 1 when reversed.
  if (RectTransform* f = fillRect.Get()) {
    Vec2 mn = f->anchorMin, mx = f->anchorMax;
    set(mn, axis, reverse ? 1 - n : 0);
    set(mx, axis, reverse ? 1 : n);
    f->anchorMin = mn;
    f->anchorMax = mx;
  }
  if (RectTransform* h = handleRect.Get()) {
    Vec2 mn = h->anchorMin, mx = h->anchorMax;
    float p = reverse ? 1 - n : n;
    set(mn, axis, p);
    set(mx, axis, p);
    h->anchorMin = mn;
    h->anchorMax = mx;
  }
}

void Slider::SetFromPointer(const PointerEventData& e) {
  if (!IsInteractable()) return;
  RectTransform* rt = RectOf(GetGameObject());
  Canvas* canvas = GetGameObject()->GetComponentInParent<Canvas>();
  Vec2 world = e.position;
  if (canvas) {
    Camera* cam = canvas->TargetCamera();
    // Unless the canvas is a screen overlay, the pointer's pixels must pass through the camera to
    // become world coordinates.
    if (cam && !canvas->IsScreenOverlay()) {
      Vec3 w = cam->ScreenToWorldPoint({e.position.x, e.position.y, 0});
      world = {w.x, w.y};
    }
  }
  Vec3 local = GetTransform().InverseTransformPoint({world.x, world.y, 0});
  Rect r = rt->rect();
  bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  // The rectangle's origin is subtracted first: with x = -100 and width 200, a local x of 50 gives
  // 0.75, or 0.25 when reversed. The lower bound on the size avoids a division by zero.
  float n = vertical ? (local.y - r.y) / std::max(1e-6f, r.height)
                     : (local.x - r.x) / std::max(1e-6f, r.width);
  n = std::clamp(n, 0.0f, 1.0f);
  SetNormalizedValue(reverse ? 1 - n : n);
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  SetFromPointer(e);
}

void Slider::OnDrag(PointerEventData& e) { SetFromPointer(e); }

}  // namespace platform
