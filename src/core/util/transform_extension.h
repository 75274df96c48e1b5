#pragma once
// Per-axis setters of an object's position, local position, local scale and rotation. Set keeps
// the other components, Add adds to the current ones; both read the space they write. Objects
// turn only about the view axis, so the x and y parts of the Euler forms have nothing to change.

#include "platform/runtime/transform.h"
#include "platform/runtime/vec.h"

namespace quillon {

class TransformExtension {
 public:
  TransformExtension() = delete;

  // Position
  static void SetPosition(platform::Transform& t, float x, float y, float z);
  static void SetPositionX(platform::Transform& t, float x);
  static void SetPositionY(platform::Transform& t, float y);
  static void SetPositionZ(platform::Transform& t, float z);
  static void AddPosition(platform::Transform& t, float x, float y, float z);
  static void AddPositionX(platform::Transform& t, float x);
  static void AddPositionY(platform::Transform& t, float y);
  static void AddPositionZ(platform::Transform& t, float z);
  // LocalPosition
  static void SetLocalPosition(platform::Transform& t, float x, float y, float z);
  static void SetLocalPositionX(platform::Transform& t, float x);
  static void SetLocalPositionY(platform::Transform& t, float y);
  static void SetLocalPositionZ(platform::Transform& t, float z);
  static void AddLocalPosition(platform::Transform& t, float x, float y, float z);
  static void AddLocalPositionX(platform::Transform& t, float x);
  static void AddLocalPositionY(platform::Transform& t, float y);
  static void AddLocalPositionZ(platform::Transform& t, float z);
  // LocalScale
  static void SetLocalScale(platform::Transform& t, float x, float y, float z);
  static void SetLocalScaleX(platform::Transform& t, float x);
  static void SetLocalScaleY(platform::Transform& t, float y);
  static void SetLocalScaleZ(platform::Transform& t, float z);
  static void AddLocalScale(platform::Transform& t, float x, float y, float z);
  static void AddLocalScaleX(platform::Transform& t, float x);
  static void AddLocalScaleY(platform::Transform& t, float y);
  static void AddLocalScaleZ(platform::Transform& t, float z);
  // EulerAngles: only the z part exists; x and y are accepted and have no effect.
  static void SetEulerAngles(platform::Transform& t, float x, float y, float z);
  static void SetEulerAnglesX(platform::Transform& t, float x);
  static void SetEulerAnglesY(platform::Transform& t, float y);
  static void SetEulerAnglesZ(platform::Transform& t, float z);
  static void AddEulerAngles(platform::Transform& t, float x, float y, float z);
  static void AddEulerAnglesX(platform::Transform& t, float x);
  static void AddEulerAnglesY(platform::Transform& t, float y);
  static void AddEulerAnglesZ(platform::Transform& t, float z);
  // LocalEulerAngles: only the z part exists; x and y are accepted and have no effect.
  static void SetLocalEulerAngles(platform::Transform& t, float x, float y, float z);
  static void SetLocalEulerAnglesX(platform::Transform& t, float x);
  static void SetLocalEulerAnglesY(platform::Transform& t, float y);
  static void SetLocalEulerAnglesZ(platform::Transform& t, float z);
  static void AddLocalEulerAngles(platform::Transform& t, float x, float y, float z);
  static void AddLocalEulerAnglesX(platform::Transform& t, float x);
  static void AddLocalEulerAnglesY(platform::Transform& t, float y);
  static void AddLocalEulerAnglesZ(platform::Transform& t, float z);

 private:
  // The one scratch vector the setters compose in.
  static platform::Vec3 pos;
};

}  // namespace quillon
