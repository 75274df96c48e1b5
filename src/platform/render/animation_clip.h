#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/sprite.h"

namespace platform {

class GameObject;

enum class AnimProperty {
  PositionX,
  PositionY,
  PositionZ,
  ScaleX,
  ScaleY,
  ScaleZ,
  Rotation,
  ColorR,
  ColorG,
  ColorB,
  Alpha,
  Active,
  SpriteIndex
};

struct Keyframe {
  float time = 0;
  float value = 0;
};

// One property of one object under the animated root ("" is the root, "Icon/Glow" a descendant),
// straight lines between keys; Active and SpriteIndex step.
struct AnimationCurve {
  std::string path;
  AnimProperty property = AnimProperty::PositionX;
  std::vector<Keyframe> keys;
  float Evaluate(float time) const;
};

// A clip of curves. Colour and alpha go to the object's sprite renderer, interface graphic or
// canvas group, whichever it has.
class AnimationClip {
 public:
  std::string name;
  float length = 1;
  bool loop = false;
  std::vector<AnimationCurve> curves;
  std::vector<std::shared_ptr<Sprite>> sprites;  // for SpriteIndex curves

  AnimationCurve& Curve(const std::string& path, AnimProperty property);
  // Sets every animated property of `root`'s tree to its value at `time`.
  void SampleAnimation(GameObject* root, float time) const;
  using Values = std::map<std::pair<std::string, AnimProperty>, float>;
  void Evaluate(float time, Values& out) const;
  static void Apply(GameObject* root, const Values& values, const AnimationClip* spriteSource);
};

}  // namespace platform
