#pragma once

#include <memory>

#include "pieces/animation_object.h"
#include "platform/routine/routine.h"
#include "platform/runtime/object.h"

namespace platform {
class GameObject;
}

namespace plumvale {

// Board decorations with an idle kind of their own. Only the board lines loop by themselves and
// only the tiles over rescue figures are played by the goal queue; the others stay still.

class AnimationBoardLine : public AnimationObject {
 protected:
  void Awake() override;
};

class AnimationBringdownEntry : public AnimationObject {
 protected:
  void Awake() override;
};

class AnimationBringdownExit : public AnimationObject {
 protected:
  void Awake() override;
};

class AnimationMilk : public AnimationObject {
 public:
  // The object whose particles the decoration carries.
  platform::Ref<platform::GameObject> milk;

 protected:
  void Awake() override;
  void Start() override;
};

class AnimationRailPortal : public AnimationObject {
 protected:
  void Awake() override;
};

class AnimationGlimmerwayExit : public AnimationObject {
 protected:
  void Awake() override;
};

// The tile over a rescue figure: its plays are staggered across the tiles of one entry.
class AnimationGingermanUnderTile : public AnimationObject {
 public:
  static constexpr const char* TurnedState = "Rotation_90";

  void PlayIdleAnimation(IdleAnimationType type, AnimationProperty& prop) override;

 protected:
  void Awake() override;

 private:
  platform::Routine PlayTimes(std::shared_ptr<AnimationProperty> prop);
  void SetIdleTrigger();
};

}  // namespace plumvale
