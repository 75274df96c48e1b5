#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "core/di/scene_singleton.h"
#include "effects/animation_property.h"
#include "level/collect_block_type.h"
#include "platform/routine/routine.h"

namespace plumvale {

class AnimationObject;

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

// The idle-animation scheduler of the game scene: the board objects do not all idle at once; the
// goal queue plays a few objects of one kind at a time and then holds, over and over.
class AnimationController : public SceneSingleton<AnimationController> {
 public:
  using IdleAnimationType = IdleAnimationKind;
  enum class QueueType : int32_t { Loop = 0, Goal = 1 };
  struct Entry {
    IdleAnimationType type = IdleAnimationType::None;
    // Shared, so an entry playing out survives a new registration of the queue.
    std::shared_ptr<AnimationProperty> prop;
  };

  static constexpr const char* IdleAnimationName = "SetIdle";
  static constexpr const char* IdleStopAnimationName = "StopIdle";
  static constexpr const char* NoAnimationName = "NoMotion";
  static constexpr float AnimationTerm = 0.1f;
  static constexpr float waitingNextAnimationTime = 3.0f;
  static constexpr float IDLE_BEFORE_FIRST_CYCLE = 1.0f;
  static constexpr float CYCLE_GAP = 0.1f;
  // The kinds that animate on their own, registered when the controller starts.
  static constexpr std::array<IdleAnimationType, 6> LOOP_KINDS = {
      IdleAnimationType::ColorHVBomb, IdleAnimationType::SimpleBomb, IdleAnimationType::SmallCandy,
      IdleAnimationType::Rainbow,     IdleAnimationType::Chameleon,  IdleAnimationType::BoardLine};

  std::deque<Entry> animationQueueGoal;
  std::deque<Entry> animationQueueLoop;
  std::vector<IdleAnimationType> listLoopAnimation;
  std::map<IdleAnimationType, float> dicAnimationTimeOfType;

  AnimationController();

  void RegistAnimation(IdleAnimationType aniType, QueueType queuetype, int count, float pauseTIme,
                       int numOfAniObj);
  // The goal queue from the level's collect goals; a queue left from an earlier level goes first.
  void RegistGoalAnimation();
  void RegistGoalAnimation(const std::vector<CollectBlockType>& goals);
  // Starts the scheduler on the goal queue (a scheduler already running starts over).
  void ProcessAnimation();
  std::deque<Entry>& GetQueueByOrder(QueueType type);
  // Whether a kind loops by itself. Before any controller has started, the standard loop kinds.
  static bool IsRegistedLoopAnimation(IdleAnimationType type);
  // Plays one entry on the objects of its kind; the objects played, in order.
  std::vector<AnimationObject*> PlayAnimation(IdleAnimationType type, AnimationProperty& prop);
  // Seconds of one cycle of the goal queue.
  float GoalCycleLength() const;
  // Cycles of the goal queue played to their end since ProcessAnimation.
  int CompletedCycles() const { return completedCycles; }

 protected:
  void Start() override;

 private:
  platform::Routine ProcessAnimationByQueueOrder(QueueType type);

  platform::RoutineHandle scheduler;
  bool loopKindsRegistered = false;
  int completedCycles = 0;
};

}  // namespace plumvale
