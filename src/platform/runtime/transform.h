// Transform of a game object: local position, scale and rotation about the view axis (degrees,
// counter-clockwise), a parent and ordered children. World values are derived on demand from the
// parent chain and kept until a local value up the chain changes: a change clears the cached
// values of the whole subtree below it, so moving a parent still moves every child.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/runtime/vec.h"

namespace platform {

class GameObject;

// 2D affine part of a local-to-world mapping (z is carried separately: offsets add up, scaled).
struct Affine2D {
  float a = 1.f, b = 0.f, c = 0.f, d = 1.f, tx = 0.f,
        ty = 0.f;  // x' = a x + c y + tx; y' = b x + d y + ty
  Affine2D operator*(const Affine2D& o) const;
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Affine2D Inverse() const;
};

class Transform {
 public:
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject* GetGameObject() const { return gameObject_; }

  Vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    Invalidate();
  }
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) {
    localScale_ = s;
    Invalidate();
  }
  float LocalRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees) {
    localRotation_ = degrees;
    Invalidate();
  }

  Vec3 Position() const;
  void SetPosition(Vec3 world);
  float Rotation() const;
  void SetRotation(float worldDegrees);
  // World scale as the product of the local scales up the chain.
  Vec3 LossyScale() const;

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Affine2D LocalToWorld() const;

  Transform* Parent() const { return parent_; }
  // Reparents; with worldPositionStays the world position, rotation and scale are kept.
  // A parent inside this object's own subtree is refused.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& Children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // Finds a descendant by name: direct children first, then each child's subtree in order.
  // A path "a/b/c" walks direct children name by name.
  Transform* Find(std::string_view name) const;
  bool IsChildOf(const Transform* ancestor) const;
  Transform* Root();

 private:
  friend class GameObject;
  friend class Engine;
  explicit Transform(GameObject* owner) : gameObject_(owner) {}
  void DetachFromParent();

  // Cached world values. The world values are folded from this object up to the root, in the
  // same order of float operations whether cached or not, so caching never changes a result.
  enum CacheBit : std::uint8_t {
    // Set on every object that holds a cached value and on all of its ancestors, so clearing a
    // subtree can stop at the first object without it.
    CACHE_LINKED = 1,
    CACHE_WORLD = 2,
    CACHE_POSITION = 4,
    CACHE_ROTATION = 8,
    CACHE_SCALE = 16,
  };
  void Invalidate() {
    if (cached_ != 0) InvalidateSubtree();
  }
  void InvalidateSubtree();
  void MarkCached(std::uint8_t bit) const;
  Affine2D LocalMatrix() const;

  GameObject* gameObject_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{};
  Vec3 localScale_{1.f, 1.f, 1.f};
  float localRotation_ = 0.f;

  mutable std::uint8_t cached_ = 0;
  // cos/sin of localRotation_, recomputed when the angle's bits change.
  mutable float trigDegrees_ = 0.f;
  mutable float cos_ = 1.f;
  mutable float sin_ = 0.f;
  mutable Affine2D world_;
  mutable Vec3 worldPosition_;
  mutable Vec3 lossyScale_;
  mutable float worldRotation_ = 0.f;
};

}  // namespace platform
