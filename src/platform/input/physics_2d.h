#pragma once

#include <vector>

#include "platform/input/collider_2d.h"
#include "platform/runtime/vec.h"

namespace platform {

class GameObject;
class Transform;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vec2 point;
  float distance = 0;
  explicit operator bool() const { return collider != nullptr; }
  GameObject* gameObject() const { return collider ? collider->GetGameObject() : nullptr; }
  Transform* transform() const;
};

// Point and ray tests against the enabled colliders of the current engine. When several overlap,
// the one nearest the camera (smallest world z) wins, and among equals the one enabled last.
class Physics2D {
 public:
  static constexpr uint32_t ALL_LAYERS = 0xFFFFFFFFu;

  static Collider2D* OverlapPoint(Vec2 point, uint32_t layerMask = ALL_LAYERS);
  static std::vector<Collider2D*> OverlapPointAll(Vec2 point, uint32_t layerMask = ALL_LAYERS);
  // A zero direction tests the origin only; otherwise the first collider along the ray, sampled
  // finely up to `distance`.
  static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = 1e6f,
                              uint32_t layerMask = ALL_LAYERS);

  static void Register(Collider2D* collider);
  static void Unregister(Collider2D* collider);
};

}  // namespace platform
