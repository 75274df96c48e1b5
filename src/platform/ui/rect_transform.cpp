/*
 * Works out a rectangle from anchors, pivot and size delta, and keeps the anchored position in
 * step with the Transform's local position. Sizes are resolved on demand by walking up the
 * parents, while a position reaches the Transform only when a layout is applied. Reading or
 * setting the anchored position syncs first, so a move made directly on the Transform is taken in.
 */
#include "platform/ui/rect_transform.h"

#include "platform/runtime/game_object.h"

namespace platform {

RectTransform* RectOf(GameObject* go) {
  if (!go) return nullptr;
  if (auto* r = go->GetComponent<RectTransform>()) return r;
  return go->AddComponent<RectTransform>();
}

RectTransform* RectTransform::ParentRect() const {
  Transform* p = GetTransform().Parent();
  return p ? p->GetGameObject()->GetComponent<RectTransform>() : nullptr;
}

// Recurses up the parents; with no parent rectangle the anchors add nothing. Anchors 0 to 1 in a
// parent 200 wide with sizeDelta.x -20 give 180.
Vec2 RectTransform::size() const {
  Vec2 parent{0, 0};
  if (RectTransform* p = ParentRect()) parent = p->size();
  return {parent.x * (anchorMax.x - anchorMin.x) + sizeDelta.x,
          parent.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

Rect RectTransform::rect() const {
  Vec2 s = size();
  return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Vec2 RectTransform::AnchorReference() const {
  RectTransform* p = ParentRect();
  if (!p) return {0, 0};
  Rect pr = p->rect();
  float ax = anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x;
  float ay = anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y;
  return {pr.x + ax * pr.width, pr.y + ay * pr.height};
}

void RectTransform::Sync() {
  Vec2 local = GetTransform().LocalPosition().XY();
  if (!(local == appliedLocal_)) {
    // Someone moved the Transform (a tween): the anchored position follows.
    anchored_ = local - appliedRef_;
    appliedLocal_ = local;
  }
}

Vec2 RectTransform::anchoredPosition() {
  Sync();
  return anchored_;
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
  Sync();
  anchored_ = position;
  ApplyLayout();
}

void RectTransform::ApplyLayout() {
  // Must come before the Transform is overwritten, or a move made since the last layout would be
  // lost.
  Sync();
  Vec2 ref = AnchorReference();
  Vec2 local = ref + anchored_;
  Vec3 lp = GetTransform().LocalPosition();
  GetTransform().SetLocalPosition({local.x, local.y, lp.z});
  // Kept so that a later Sync subtracts the reference this position was built from, even if the
  // parent has been resized since.
  appliedRef_ = ref;
  appliedLocal_ = local;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float s) {
  Vec2 parent{0, 0};
  if (RectTransform* p = ParentRect()) parent = p->size();
  if (axis == Axis::Horizontal)
    sizeDelta.x = s - parent.x * (anchorMax.x - anchorMin.x);
  else
    sizeDelta.y = s - parent.y * (anchorMax.y - anchorMin.y);
}

void RectTransform::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {0, 0};
  pivot = {0.5f, 0.5f};
  SetAnchoredPosition({0, 0});
}

void RectTransform::GetWorldCorners(Vec3 c[4]) const {
  Rect r = rect();
  const Transform& t = GetTransform();
  c[0] = t.TransformPoint({r.x, r.y, 0});
  c[1] = t.TransformPoint({r.x, r.yMax(), 0});
  c[2] = t.TransformPoint({r.xMax(), r.yMax(), 0});
  c[3] = t.TransformPoint({r.xMax(), r.y, 0});
}

}  // namespace platform
