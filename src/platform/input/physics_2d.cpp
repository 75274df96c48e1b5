/*
 * Answers point and ray queries by scanning a list of colliders kept as a service of the current
 * engine. Colliders join and leave the list through OnEnable and OnDisable, and its order of
 * joining breaks ties in depth. OverlapPoint takes the front of the sorted OverlapPointAll result,
 * and Raycast calls OverlapPoint at each sample along the ray.
 */
#include "platform/input/physics_2d.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/engine.h"
#include "platform/runtime/game_object.h"

namespace platform {

namespace {

struct ColliderList {
  std::vector<Collider2D*> items;
};

// Only Register passes true; the others must cope with null, which means no engine or no list yet.
ColliderList* List(bool make) {
  Engine* engine = Engine::CurrentOrNull();
  if (!engine) return nullptr;
  return make ? &engine->Service<ColliderList>() : engine->FindService<ColliderList>();
}

// A layer outside 0 to 31 has no bit in the mask, and shifting by it would be undefined, so it
// passes under any mask.
bool InMask(const Collider2D* c, uint32_t mask) {
  int layer = c->GetGameObject()->layer;
  return layer < 0 || layer > 31 || ((mask >> layer) & 1u);
}

}  // namespace

void Collider2D::OnEnable() { Physics2D::Register(this); }
void Collider2D::OnDisable() { Physics2D::Unregister(this); }

// Working in local space lets the shape tests ignore the object's own transform.
Vec2 Collider2D::ToLocal(Vec2 world) const {
  Affine2D inv = GetTransform().LocalToWorld().Inverse();
  return inv.Apply(world) - offset;
}

bool BoxCollider2D::OverlapPoint(Vec2 world) const {
  Vec2 p = ToLocal(world);
  return std::fabs(p.x) <= size.x * 0.5f + 1e-5f && std::fabs(p.y) <= size.y * 0.5f + 1e-5f;
}

bool CircleCollider2D::OverlapPoint(Vec2 world) const {
  Vec2 p = ToLocal(world);
  return p.x * p.x + p.y * p.y <= radius * radius + 1e-6f;
}

Transform* RaycastHit2D::transform() const {
  return collider ? &collider->GetTransform() : nullptr;
}

void Physics2D::Register(Collider2D* c) {
  ColliderList* list = List(true);
  if (list && std::find(list->items.begin(), list->items.end(), c) == list->items.end())
    list->items.push_back(c);
}

void Physics2D::Unregister(Collider2D* c) {
  if (ColliderList* list = List(false)) std::erase(list->items, c);
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, uint32_t layerMask) {
  std::vector<Collider2D*> out;
  ColliderList* list = List(false);
  if (!list) return out;
  for (Collider2D* c : list->items)
    if (InMask(c, layerMask) && c->OverlapPoint(point)) out.push_back(c);
  // Nearest the camera first; later-enabled first among equals.
  std::vector<std::pair<float, int>> keys;
  // The list runs oldest first; reversing it before a stable sort leaves the newest first among
  // equal z.
  std::reverse(out.begin(), out.end());
  std::stable_sort(out.begin(), out.end(), [](Collider2D* a, Collider2D* b) {
    return a->GetTransform().Position().z < b->GetTransform().Position().z;
  });
  return out;
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, uint32_t layerMask) {
  auto all = OverlapPointAll(point, layerMask);
  return all.empty() ? nullptr : all.front();
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) {
  RaycastHit2D hit;
  float len = direction.Length();
  if (len < 1e-9f) {
    hit.collider = OverlapPoint(origin, layerMask);
    hit.point = origin;
    return hit;
  }
  Vec2 d = direction / len;
  const float step = 0.01f;
  for (float t = 0; t <= distance; t += step) {
    Vec2 p = origin + d * t;
    if (Collider2D* c = OverlapPoint(p, layerMask)) {
      hit.collider = c;
      hit.point = p;
      hit.distance = t;
      return hit;
    }
    // Ends a ray that hits nothing soon after 10000 units, even with the default distance of 1e6.
    if (t > 1e4f) break;
  }
  return hit;
}

}  // namespace platform
