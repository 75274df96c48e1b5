#pragma once

#include <memory>

namespace plumvale {

// The settings of one entry of the idle-animation queues.
struct AnimationProperty : std::enable_shared_from_this<AnimationProperty> {
  // Seconds the scheduler holds after starting the entry.
  float time = 0.0f;
  // Plays per object in one turn of the entry.
  int numOfAni = 1;
  // Objects to play, drawn at random; -1 plays every object of the kind.
  int numOfAniObj = -1;
  // Plays started so far in this turn of the entry, over all its objects.
  int aniCount = 0;
  bool isLoop = false;
};

// The property a routine plays out over several frames: shared with its queue when it came from
// one (the queue may be registered anew meanwhile and drop it), else the caller's own, which
// outlives the plays.
inline std::shared_ptr<AnimationProperty> HoldAnimationProperty(AnimationProperty& prop) {
  if (std::shared_ptr<AnimationProperty> held = prop.weak_from_this().lock()) return held;
  return std::shared_ptr<AnimationProperty>(std::shared_ptr<AnimationProperty>(), &prop);
}

}  // namespace plumvale
