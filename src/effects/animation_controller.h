#pragma once

#include <cstdint>

#include "core/di/scene_singleton.h"

namespace plumvale {

// Idle-animation kinds of the board objects.
enum class IdleAnimationKind : int32_t {
  None = 0,
  Pause = 1,
  Crow = 2,
  MagicalCrow = 3,
  ChocolateJail = 4,
  PastryBag = 5,
  RescueFriend = 6,
  Chameleon = 7,
  ColorHVBomb = 8,
  SimpleBomb = 9,
  Rainbow = 10,
  SmallCandy = 11,
  GingermanUnderTile = 12,
  MIlk = 13,
  GlimmerwayExit = 14,
  BringdownEntryExit = 15,
  RailPortal = 16,
  BoardLine = 17,
  Hint = 18,
};

// One queued play of a kind.
struct AnimationProperty {
  int aniCount = 0;
  bool isLoop = false;
  int numOfAni = 1;
  int numOfAniObj = -1;
  float time = 0.0f;
};

// The idle-animation scheduler of the game scene: the animation names, the timing and the kinds
// that loop by themselves, which the board objects read. It keeps no queue of its own.
class AnimationController : public SceneSingleton<AnimationController> {
 public:
  using IdleAnimationType = IdleAnimationKind;

  static constexpr const char* IdleAnimationName = "SetIdle";
  static constexpr const char* IdleStopAnimationName = "StopIdle";
  static constexpr const char* NoAnimationName = "NoMotion";
  static constexpr float AnimationTerm = 0.1f;

  // Starts the idle animations of the board objects. Nothing is queued, so they stay still.
  static void ProcessAnimation() {}

  // Kinds that loop by themselves and are never silenced at start.
  static constexpr bool IsRegistedLoopAnimation(IdleAnimationType type) {
    switch (type) {
      case IdleAnimationType::ColorHVBomb:
      case IdleAnimationType::SimpleBomb:
      case IdleAnimationType::SmallCandy:
      case IdleAnimationType::Rainbow:
      case IdleAnimationType::Chameleon:
      case IdleAnimationType::BoardLine:
        return true;
      default:
        return false;
    }
  }
};

}  // namespace plumvale
