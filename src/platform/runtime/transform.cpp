#include "platform/runtime/transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/runtime/engine.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/log.h"

namespace platform {

namespace {
constexpr float DEG_TO_RAD = std::numbers::pi_v<float> / 180.f;

Affine2D LocalMatrix(Vec3 pos, Vec3 scale, float degrees) {
  const float r = degrees * DEG_TO_RAD;
  const float cs = std::cos(r), sn = std::sin(r);
  return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, pos.x, pos.y};
}
float SafeDiv(float a, float b) { return b == 0.f ? 0.f : a / b; }
}  // namespace

Affine2D Affine2D::operator*(const Affine2D& o) const {
  return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
          b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine2D Affine2D::Inverse() const {
  const float det = a * d - b * c;
  if (det == 0.f) return {0.f, 0.f, 0.f, 0.f, -tx, -ty};
  const float id = 1.f / det;
  Affine2D r{d * id, -b * id, -c * id, a * id, 0.f, 0.f};
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  return r;
}

Affine2D Transform::LocalToWorld() const {
  Affine2D m = LocalMatrix(localPosition_, localScale_, localRotation_);
  for (const Transform* p = parent_; p; p = p->parent_)
    m = LocalMatrix(p->localPosition_, p->localScale_, p->localRotation_) * m;
  return m;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  const Vec2 xy = LocalToWorld().Apply(local.XY());
  float z = local.z;
  for (const Transform* t = this; t; t = t->parent_) z = t->localPosition_.z + z * t->localScale_.z;
  return {xy.x, xy.y, z};
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  const Vec2 xy = LocalToWorld().Inverse().Apply(world.XY());
  const Vec3 origin = Position();
  const float sz = LossyScale().z;
  return {xy.x, xy.y, SafeDiv(world.z - origin.z, sz)};
}

Vec3 Transform::Position() const {
  if (!parent_) return localPosition_;
  return parent_->TransformPoint(localPosition_);
}

void Transform::SetPosition(Vec3 world) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

float Transform::Rotation() const {
  float r = localRotation_;
  for (const Transform* p = parent_; p; p = p->parent_) r += p->localRotation_;
  return r;
}

void Transform::SetRotation(float worldDegrees) {
  localRotation_ = worldDegrees - (parent_ ? parent_->Rotation() : 0.f);
}

Vec3 Transform::LossyScale() const {
  Vec3 s = localScale_;
  for (const Transform* p = parent_; p; p = p->parent_) s = Vec3::Scale(s, p->localScale_);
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
  if (parent == parent_ && (parent || gameObject_->scene_)) return;
  if (parent && parent->IsChildOf(this)) {
    Log::Error("SetParent refused: '" + parent->gameObject_->GetName() + "' is inside '" +
               gameObject_->GetName() + "'");
    return;
  }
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
      const Vec3 ps = parent_->LossyScale();
      localScale_ = {SafeDiv(worldScale.x, ps.x), SafeDiv(worldScale.y, ps.y),
                     SafeDiv(worldScale.z, ps.z)};
    } else {
      localScale_ = worldScale;
    }
    SetRotation(worldRot);
    SetPosition(worldPos);
  }
  const bool shouldBeActive =
      gameObject_->activeSelf_ && (!parent_ || parent_->gameObject_->activeInHierarchy_);
  if (shouldBeActive != gameObject_->activeInHierarchy_)
    Engine::Current().PropagateActive(gameObject_, shouldBeActive);
}

}  // namespace platform
