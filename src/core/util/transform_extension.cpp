/*
 * Sets or offsets a transform's position, local position, local scale and rotation, by single axis
 * or all at once. The vector methods read the matching value into the shared static pos, change it
 * and write it back, so axes not named keep their values. Because each of these calls refills pos
 * first, nothing carries over between them, but two threads must not run them at the same time.
 * The rotation methods do not use pos: they read and write a single angle, so only z has an
 * effect.
 */
#include "core/util/transform_extension.h"

namespace quillon {

// Scratch value with no meaning between calls; it holds positions and scales alike.
platform::Vec3 TransformExtension::pos;

void TransformExtension::SetPosition(platform::Transform& t, float x, float y, float z) {
  pos = t.Position();
  pos.x = x;
  pos.y = y;
  pos.z = z;
  t.SetPosition(pos);
}

void TransformExtension::SetPositionX(platform::Transform& t, float x) {
  // Reading first is what preserves y and z, since SetPosition takes the whole vector.
  pos = t.Position();
  pos.x = x;
  t.SetPosition(pos);
}

void TransformExtension::SetPositionY(platform::Transform& t, float y) {
  pos = t.Position();
  pos.y = y;
  t.SetPosition(pos);
}

void TransformExtension::SetPositionZ(platform::Transform& t, float z) {
  pos = t.Position();
  pos.z = z;
  t.SetPosition(pos);
}

void TransformExtension::AddPosition(platform::Transform& t, float x, float y, float z) {
  // Offsets are added per axis: from (1, 2, 3), adding (1, 0, -1) writes (2, 2, 2).
  pos = t.Position();
  pos.x += x;
  pos.y += y;
  pos.z += z;
  t.SetPosition(pos);
}

void TransformExtension::AddPositionX(platform::Transform& t, float x) {
  pos = t.Position();
  pos.x += x;
  t.SetPosition(pos);
}

void TransformExtension::AddPositionY(platform::Transform& t, float y) {
  pos = t.Position();
  pos.y += y;
  t.SetPosition(pos);
}

void TransformExtension::AddPositionZ(platform::Transform& t, float z) {
  pos = t.Position();
  pos.z += z;
  t.SetPosition(pos);
}

void TransformExtension::SetLocalPosition(platform::Transform& t, float x, float y, float z) {
  // The local value is both read and written here; pairing it with Position or SetPosition would
  // mix two different coordinates.
  pos = t.LocalPosition();
  pos.x = x;
  pos.y = y;
  pos.z = z;
  t.SetLocalPosition(pos);
}

void TransformExtension::SetLocalPositionX(platform::Transform& t, float x) {
  pos = t.LocalPosition();
  pos.x = x;
  t.SetLocalPosition(pos);
}

void TransformExtension::SetLocalPositionY(platform::Transform& t, float y) {
  pos = t.LocalPosition();
  pos.y = y;
  t.SetLocalPosition(pos);
}

void TransformExtension::SetLocalPositionZ(platform::Transform& t, float z) {
  pos = t.LocalPosition();
  pos.z = z;
  t.SetLocalPosition(pos);
}

void TransformExtension::AddLocalPosition(platform::Transform& t, float x, float y, float z) {
  pos = t.LocalPosition();
  pos.x += x;
  pos.y += y;
  pos.z += z;
  t.SetLocalPosition(pos);
}

void TransformExtension::AddLocalPositionX(platform::Transform& t, float x) {
  // Repeated calls accumulate, so two calls with 5 raise the local x by 10.
  pos = t.LocalPosition();
  pos.x += x;
  t.SetLocalPosition(pos);
}

void TransformExtension::AddLocalPositionY(platform::Transform& t, float y) {
  pos = t.LocalPosition();
  pos.y += y;
  t.SetLocalPosition(pos);
}

void TransformExtension::AddLocalPositionZ(platform::Transform& t, float z) {
  pos = t.LocalPosition();
  pos.z += z;
  t.SetLocalPosition(pos);
}

void TransformExtension::SetLocalScale(platform::Transform& t, float x, float y, float z) {
  // The given factors replace the old ones and do not multiply them: 2 on a scale of 3 leaves 2.
  pos = t.LocalScale();
  pos.x = x;
  pos.y = y;
  pos.z = z;
  t.SetLocalScale(pos);
}

void TransformExtension::SetLocalScaleX(platform::Transform& t, float x) {
  pos = t.LocalScale();
  pos.x = x;
  t.SetLocalScale(pos);
}

void TransformExtension::SetLocalScaleY(platform::Transform& t, float y) {
  pos = t.LocalScale();
  pos.y = y;
  t.SetLocalScale(pos);
}

void TransformExtension::SetLocalScaleZ(platform::Transform& t, float z) {
  pos = t.LocalScale();
  pos.z = z;
  t.SetLocalScale(pos);
}

void TransformExtension::AddLocalScale(platform::Transform& t, float x, float y, float z) {
  // The change is a sum, not a product: adding 0.5 to a scale of 2 gives 2.5, and adding 0 leaves
  // it alone.
  pos = t.LocalScale();
  pos.x += x;
  pos.y += y;
  pos.z += z;
  t.SetLocalScale(pos);
}

void TransformExtension::AddLocalScaleX(platform::Transform& t, float x) {
  pos = t.LocalScale();
  pos.x += x;
  t.SetLocalScale(pos);
}

void TransformExtension::AddLocalScaleY(platform::Transform& t, float y) {
  pos = t.LocalScale();
  pos.y += y;
  t.SetLocalScale(pos);
}

void TransformExtension::AddLocalScaleZ(platform::Transform& t, float z) {
  pos = t.LocalScale();
  pos.z += z;
  t.SetLocalScale(pos);
}

void TransformExtension::SetEulerAngles(platform::Transform& t, float /*x*/, float /*y*/, float z) {
  // Only z is passed on, so a call that differs just in x or y gives the same rotation.
  SetEulerAnglesZ(t, z);
}

// Does nothing, because SetRotation takes one angle and has no place for an x turn; the y version
// is empty for the same reason.
void TransformExtension::SetEulerAnglesX(platform::Transform&, float) {}

void TransformExtension::SetEulerAnglesY(platform::Transform&, float) {}

void TransformExtension::SetEulerAnglesZ(platform::Transform& t, float z) { t.SetRotation(z); }

void TransformExtension::AddEulerAngles(platform::Transform& t, float /*x*/, float /*y*/, float z) {
  AddEulerAnglesZ(t, z);
}

void TransformExtension::AddEulerAnglesX(platform::Transform&, float) {}

void TransformExtension::AddEulerAnglesY(platform::Transform&, float) {}

void TransformExtension::AddEulerAnglesZ(platform::Transform& t, float z) {
  // The sum is passed on without wrapping, so 350 plus 20 hands 370 to SetRotation.
  float angle = t.Rotation();
  angle += z;
  t.SetRotation(angle);
}

void TransformExtension::SetLocalEulerAngles(platform::Transform& t, float /*x*/, float /*y*/,
                                             float z) {
  // As with SetEulerAngles, only z reaches the transform, here through SetLocalRotation.
  SetLocalEulerAnglesZ(t, z);
}

void TransformExtension::SetLocalEulerAnglesX(platform::Transform&, float) {}

void TransformExtension::SetLocalEulerAnglesY(platform::Transform&, float) {}

void TransformExtension::SetLocalEulerAnglesZ(platform::Transform& t, float z) {
  t.SetLocalRotation(z);
}

void TransformExtension::AddLocalEulerAngles(platform::Transform& t, float /*x*/, float /*y*/,
                                             float z) {
  AddLocalEulerAnglesZ(t, z);
}

void TransformExtension::AddLocalEulerAnglesX(platform::Transform&, float) {}

void TransformExtension::AddLocalEulerAnglesY(platform::Transform&, float) {}

void TransformExtension::AddLocalEulerAnglesZ(platform::Transform& t, float z) {
  // Starts from LocalRotation, not Rotation, so the offset builds on the same value that
  // SetLocalRotation replaces; from 30, adding -45 writes -15.
  float angle = t.LocalRotation();
  angle += z;
  t.SetLocalRotation(angle);
}

}  // namespace quillon
