#pragma once

#include <cstdint>

#include "core/util/side.h"
#include "pieces/block_interface.h"
#include "platform/routine/routine.h"

namespace plumvale {

class Slot;
enum class SpawnStringGamePlayingType : int32_t;

// A blocker that wanders: once per turn it trades places with a random chip on a straight
// neighbour cell. The first accepted hit removes it.
class Crow : public BlockInterface {
 public:
  // The crow's body: hidden while it flies or attacks, mirrored to show its facing.
  platform::Ref<platform::GameObject> ObjHide;

  bool EnableBoosterHammer() const override { return true; }
  bool EnableBoosterCandyCrane() const override { return false; }
  bool EnableBoosterCandyPack() const override { return true; }
  bool CanBeCrushedByNearSlot() const override { return false; }
  void Initialize() override;
  void BlockCrush(int fromCrushId, int subId) override;
  void PlayIdleAnimation(IdleAnimationType type, AnimationProperty& prop) override;

  // The turn step: the choice of the cell is made before this returns, so crows called one
  // after another see each other's choices.
  void MoveCrow();
  Side Facing() const { return dir; }
  bool IsMoving() const { return moving; }

 protected:
  Side dir = Side::Null;
  int32_t eventCountBorn = 0;
  bool moving = false;

  virtual platform::Routine RemoveCrow();
  virtual platform::Routine DoMoveCrow();

  // One move onto a chosen neighbour; false when no neighbour may be taken.
  platform::Routine MoveTo(bool magical);
  platform::Routine Remove(SpawnStringGamePlayingType hitEffect,
                           SpawnStringGamePlayingType flightEffect, int collectBlockType,
                           bool hitSound);
  float BodyScale() const;
  void FaceBody();
};

// A crow that first destroys a special chip beside it; only with none there does it wander.
class MagicalCrow : public Crow {
 public:
  void Initialize() override;
  void BlockCrush(int fromCrushId, int subId) override;
  bool CanBeCrushedByNearSlot() const override { return false; }
  void PlayIdleAnimation(IdleAnimationType type, AnimationProperty& prop) override;

 protected:
  platform::Routine RemoveCrow() override;
  platform::Routine DoMoveCrow() override;
};

}  // namespace plumvale
