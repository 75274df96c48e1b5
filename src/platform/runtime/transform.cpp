/*
 * Derives world values by walking the parent chain and stores each result on the object, one cache
 * bit per kind of value. Setters change local values only and then clear the caches of the
 * subtree; world setters first convert into the parent's space. Reparenting detaches, attaches,
 * restores the world values if asked and finally brings the active state in line with the new
 * parent. The walks assume a chain without cycles, which SetParent enforces.
 */
#include "platform/runtime/transform.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

#include "platform/runtime/engine.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/log.h"

namespace platform {

namespace {
constexpr float DEG_TO_RAD = std::numbers::pi_v<float> / 180.f;

// Gives 0 instead of an infinity when a scale is zero, so flattened objects keep finite local
// values.
float SafeDiv(float a, float b) { return b == 0.f ? 0.f : a / b; }
}  // namespace

// Applies `o` first, then this one: a parent's matrix goes on the left of its child's.
Affine2D Affine2D::operator*(const Affine2D& o) const {
  return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
          b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine2D Affine2D::Inverse() const {
  const float det = a * d - b * c;
  if (det == 0.f) return {0.f, 0.f, 0.f, 0.f, -tx, -ty};
  const float id = 1.f / det;
  // Inverts the 2x2 part first; the translation is then the original offset sent through that
  // inverse and negated, which is why r.tx and r.ty read the finished r.a to r.d.
  Affine2D r{d * id, -b * id, -c * id, a * id, 0.f, 0.f};
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  return r;
}

// A child whose bits are all 0 has nothing cached anywhere below it, because caching marks every
// ancestor. Skipping it therefore leaves no stale value, and moving an object that nobody queried
// costs little.
void Transform::InvalidateSubtree() {
  cached_ = 0;
  for (Transform* c : children_)
    if (c->cached_ != 0) c->InvalidateSubtree();
}

void Transform::MarkCached(std::uint8_t bit) const {
  cached_ |= bit;
  // Stops at the first ancestor already linked, since everything above that one is linked too.
  // Breaking this rule would make InvalidateSubtree skip objects that still hold old values.
  for (const Transform* p = parent_; p && !(p->cached_ & CACHE_LINKED); p = p->parent_)
    p->cached_ |= CACHE_LINKED;
  cached_ |= CACHE_LINKED;
}

Affine2D Transform::LocalMatrix() const {
  // Compares bits, not values, so a NaN angle matches itself and 0 differs from -0. The initial
  // fields, angle 0 with cosine 1 and sine 0, already agree, so an unrotated object never calls
  // the trig functions.
  if (std::bit_cast<std::uint32_t>(localRotation_) != std::bit_cast<std::uint32_t>(trigDegrees_)) {
    const float r = localRotation_ * DEG_TO_RAD;
    cos_ = std::cos(r);
    sin_ = std::sin(r);
    trigDegrees_ = localRotation_;
  }
  return {cos_ * localScale_.x, sin_ * localScale_.x, -sin_ * localScale_.y,
          cos_ * localScale_.y, localPosition_.x,     localPosition_.y};
}

Affine2D Transform::LocalToWorld() const {
  if (cached_ & CACHE_WORLD) return world_;
  Affine2D m = LocalMatrix();
  // Multiplies from this object up to the root. With a parent at x = 10 and scale 2, a child at
  // local x = 3 gets tx = 2 * 3 + 10 = 16.
  for (const Transform* p = parent_; p; p = p->parent_) m = p->LocalMatrix() * m;
  world_ = m;
  MarkCached(CACHE_WORLD);
  return m;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  const Vec2 xy = LocalToWorld().Apply(local.XY());
  float z = local.z;
  // Depth takes no part in the rotation: at each level z is scaled and then offset, starting with
  // this object's own scale and position.
  for (const Transform* t = this; t; t = t->parent_) z = t->localPosition_.z + z * t->localScale_.z;
  return {xy.x, xy.y, z};
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  const Vec2 xy = LocalToWorld().Inverse().Apply(world.XY());
  const Vec3 origin = Position();
  const float sz = LossyScale().z;
  // Undoes the z fold in one step: with origin z 4 and z scale 2, world z 10 becomes (10 - 4) / 2
  // = 3.
  return {xy.x, xy.y, SafeDiv(world.z - origin.z, sz)};
}

Vec3 Transform::Position() const {
  if (!parent_) return localPosition_;
  if (cached_ & CACHE_POSITION) return worldPosition_;
  // The local position is a point in the parent's space, so this object's own rotation and scale
  // have no part in it.
  worldPosition_ = parent_->TransformPoint(localPosition_);
  MarkCached(CACHE_POSITION);
  return worldPosition_;
}

void Transform::SetPosition(Vec3 world) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

float Transform::Rotation() const {
  if (cached_ & CACHE_ROTATION) return worldRotation_;
  float r = localRotation_;
  // Angles simply add up and are not wrapped: 300 under a parent at 100 gives 400.
  for (const Transform* p = parent_; p; p = p->parent_) r += p->localRotation_;
  worldRotation_ = r;
  MarkCached(CACHE_ROTATION);
  return r;
}

void Transform::SetRotation(float worldDegrees) {
  SetLocalRotation(worldDegrees - (parent_ ? parent_->Rotation() : 0.f));
}

Vec3 Transform::LossyScale() const {
  if (cached_ & CACHE_SCALE) return lossyScale_;
  Vec3 s = localScale_;
  for (const Transform* p = parent_; p; p = p->parent_) s = Vec3::Scale(s, p->localScale_);
  lossyScale_ = s;
  MarkCached(CACHE_SCALE);
  return s;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  if (!parent_) {
    Scene* s = gameObject_->GetScene();
    if (!s) return 0;
    // Roots have no parent list, so their index is their place among the scene's root objects.
    const auto& roots = s->GetRootGameObjects();
    return static_cast<int>(std::find(roots.begin(), roots.end(), gameObject_) - roots.begin());
  }
  const auto& sib = parent_->children_;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  auto it = std::find(sib.begin(), sib.end(), this);
  if (it == sib.end()) return;
  sib.erase(it);
  // Clamped after the removal, so the index counts the remaining siblings. In [A, B, C], moving A
  // to index 2 gives [B, C, A]; SetAsLastSibling passes 3 and ends up in the same place.
  index = std::clamp(index, 0, static_cast<int>(sib.size()));
  sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

Transform* Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

Transform* Transform::Find(std::string_view name) const {
  if (auto slash = name.find('/'); slash != std::string_view::npos) {
    const Transform* t = this;
    while (t) {
      const auto cut = name.find('/');
      const std::string_view part = name.substr(0, cut);
      const Transform* next = nullptr;
      // Takes the first child with a matching name and doesn't backtrack: if two children are
      // called "a" and only the second holds "b", "a/b" finds nothing.
      for (Transform* c : t->children_)
        if (c->gameObject_->GetName() == part) {
          next = c;
          break;
        }
      if (!next || cut == std::string_view::npos) return const_cast<Transform*>(next);
      name.remove_prefix(cut + 1);
      t = next;
    }
    return nullptr;
  }
  for (Transform* c : children_)
    if (c->gameObject_->GetName() == name) return c;
  for (Transform* c : children_)
    if (Transform* found = c->Find(name)) return found;
  return nullptr;
}

void Transform::DetachFromParent() {
  // Must happen before a new parent is linked: clearing the bits makes later caching mark the new
  // ancestors.
  Invalidate();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    parent_ = nullptr;
  } else if (gameObject_->scene_) {
    gameObject_->scene_->RemoveRoot(gameObject_);
    gameObject_->scene_ = nullptr;
  }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  // A null parent still goes through for an object that has neither parent nor scene, so that it
  // gets added as a root.
  if (parent == parent_ && (parent || gameObject_->scene_)) return;
  // IsChildOf counts the object itself, so making it its own parent is refused as well. A cycle
  // would keep the parent walks from ending.
  if (parent && parent->IsChildOf(this)) {
    Log::Error("SetParent refused: '" + parent->gameObject_->GetName() + "' is inside '" +
               gameObject_->GetName() + "'");
    return;
  }
  // Read before detaching, because these values depend on the old parent chain, and detaching a
  // root clears its scene.
  const Vec3 worldPos = Position();
  const float worldRot = Rotation();
  const Vec3 worldScale = LossyScale();
  Scene* oldScene = gameObject_->GetScene();

  DetachFromParent();
  if (parent) {
    parent_ = parent;
    parent->children_.push_back(this);
  } else {
    Engine::Current().AddRoot(gameObject_,
                              oldScene ? oldScene : Engine::Current().DefaultSceneForNewRoots());
  }
  if (worldPositionStays) {
    if (parent_) {
      // Divides out the new parent's scale: world scale 6 under a parent of scale 2 becomes local
      // 3.
      const Vec3 ps = parent_->LossyScale();
      SetLocalScale(
          {SafeDiv(worldScale.x, ps.x), SafeDiv(worldScale.y, ps.y), SafeDiv(worldScale.z, ps.z)});
    } else {
      SetLocalScale(worldScale);
    }
    SetRotation(worldRot);
    SetPosition(worldPos);
  }
  // An object is active only if it and its whole parent chain are, so moving it under an inactive
  // parent switches it off without touching its own flag.
  const bool shouldBeActive =
      gameObject_->activeSelf_ && (!parent_ || parent_->gameObject_->activeInHierarchy_);
  if (shouldBeActive != gameObject_->activeInHierarchy_)
    Engine::Current().PropagateActive(gameObject_, shouldBeActive);
}

}  // namespace platform
