#pragma once

#include "platform/runtime/component.h"
#include "platform/runtime/vec.h"

namespace platform {

// A 2D shape that hit tests find. The shape follows the object's transform (position, rotation,
// scale); `offset` moves it in the object's local space.
class Collider2D : public Component {
 public:
  Vec2 offset;
  bool isTrigger = false;

  // Whether a world point lies inside (edges included).
  virtual bool OverlapPoint(Vec2 world) const = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  Vec2 ToLocal(Vec2 world) const;
};

class BoxCollider2D : public Collider2D {
 public:
  Vec2 size{1, 1};
  bool OverlapPoint(Vec2 world) const override;
};

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;
  bool OverlapPoint(Vec2 world) const override;
};

}  // namespace platform
