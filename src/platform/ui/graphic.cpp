/*
 * Ties a drawn element to the rect transform on its own object and hit tests world points in that
 * object's local units.
 */
#include "platform/ui/graphic.h"

#include "platform/runtime/game_object.h"
#include "platform/ui/rect_transform.h"

namespace platform {

RectTransform* Graphic::rectTransform() { return RectOf(GetGameObject()); }

void Graphic::Awake() { RectOf(GetGameObject()); }

bool Graphic::HitTest(Vec2 world) {
  RectTransform* rt = rectTransform();
  Vec3 local = GetTransform().InverseTransformPoint({world.x, world.y, 0});
  return rt->rect().Contains(local.x, local.y);
}

}  // namespace platform
