#pragma once

#include "platform/runtime/object.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace platform {

class RectTransform;

// A value between a minimum and a maximum, shown by a fill rectangle (its anchors follow the
// value) and an optional handle; pressing or dragging on it sets the value when interactable.
class Slider : public Selectable, public IDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  Direction direction = Direction::LeftToRight;
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  UiEvent<float> onValueChanged;

  float value() const { return value_; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float n);

  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;

 protected:
  void OnEnable() override;

 private:
  float Clamp(float v) const;
  void UpdateVisuals();
  void SetFromPointer(const PointerEventData& e);
  float value_ = 0;
};

}  // namespace platform
