#pragma once

#include "platform/render/rect.h"
#include "platform/runtime/component.h"
#include "platform/runtime/vec.h"

namespace platform {

// Interface layout of an object inside its parent's rectangle: anchors (fractions of the parent),
// a pivot (fraction of itself), a size relative to the anchors and a position relative to them.
// The object's Transform stays the truth for where it is: moving the Transform moves the anchored
// position with it, and a parent that changes size carries its children along their anchors.
class RectTransform : public Component {
 public:
  enum class Axis { Horizontal, Vertical };

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};

  Vec2 anchoredPosition();
  void SetAnchoredPosition(Vec2 position);
  // Local rectangle about the pivot.
  Rect rect() const;
  Vec2 size() const;
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Fills the parent (anchors 0..1, no size delta, centred).
  void Stretch();
  // Corners in world space: bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vec3 corners[4]) const;
  RectTransform* ParentRect() const;

  // Puts the Transform where the anchors say, after the parent's rectangle may have changed.
  void ApplyLayout();

 private:
  Vec2 AnchorReference() const;
  void Sync();
  // A new object sits at its anchors (anchored position 0); until the first layout its Transform
  // position is taken as the anchored position.
  Vec2 anchored_{0, 0};
  Vec2 appliedLocal_{0, 0};
  Vec2 appliedRef_{0, 0};
};

// The object's rect transform, added when missing.
RectTransform* RectOf(class GameObject* go);

}  // namespace platform
