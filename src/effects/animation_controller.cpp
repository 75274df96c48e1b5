/*
 * Plays idle animations for a level's goal pieces, in cycles, while the player waits.
 * RegistGoalAnimation turns the goals into a queue of animations and pauses, and ProcessAnimation
 * starts a routine that walks this queue again and again. For an animation entry, PlayAnimation
 * picks matching pieces on the board, and the routine then waits out the entry's time. Loop kinds
 * are registered once in Start and serve here for lookup by IsRegistedLoopAnimation.
 */
#include "effects/animation_controller.h"

#include <algorithm>

#include "board/board_manager.h"
#include "board/board_random.h"
#include "core/util/util_manager.h"
#include "effects/animation_decorations.h"
#include "level/map_data.h"
#include "pieces/animation_object.h"
#include "pieces/blocks/chocolate_jail.h"
#include "pieces/blocks/crow.h"
#include "pieces/goals/rescue_friend.h"
#include "platform/runtime/game_object.h"
#include "play/game_main.h"

namespace plumvale {

AnimationController::AnimationController() {
  using T = IdleAnimationType;
  // Seconds for a single play. RegistAnimation multiplies them by the play count, and a kind
  // without an entry here gets a time of 0.
  dicAnimationTimeOfType = {
      {T::Pause, 0.0f},         {T::Crow, 10.767f},          {T::MagicalCrow, 11.15f},
      {T::ChocolateJail, 1.5f}, {T::PastryBag, 1.0f},        {T::RescueFriend, 2.0f},
      {T::Chameleon, 1.0f},     {T::ColorHVBomb, 1.5f},      {T::SimpleBomb, 1.0f},
      {T::Rainbow, 3.0f},       {T::SmallCandy, 5.0f},       {T::GingermanUnderTile, 2.0f},
      {T::MIlk, 2.0f},          {T::GlimmerwayExit, 2.483f}, {T::BringdownEntryExit, 1.0f},
      {T::RailPortal, 1.0f},    {T::BoardLine, 2.0f},
  };
}

void AnimationController::Start() {
  // A controller that outlives its scene may get here again; without the flag the loop kinds would
  // be listed twice.
  if (loopKindsRegistered) return;
  for (IdleAnimationType kind : LOOP_KINDS) RegistAnimation(kind, QueueType::Loop, 1, 0.0f, -1);
  loopKindsRegistered = true;
}

void AnimationController::RegistAnimation(IdleAnimationType aniType, QueueType queuetype, int count,
                                          float pauseTIme, int numOfAniObj) {
  auto prop = std::make_shared<AnimationProperty>();
  if (queuetype == QueueType::Loop) {
    prop->isLoop = true;
    listLoopAnimation.push_back(aniType);
  }
  float hold = pauseTIme;
  if (aniType != IdleAnimationType::Pause) {
    const auto it = dicAnimationTimeOfType.find(aniType);
    // A pause lasts pauseTIme and ignores the count; other kinds ignore pauseTIme. ChocolateJail
    // with count 2 holds the queue for 1.5 * 2 = 3 seconds.
    hold = (it != dicAnimationTimeOfType.end() ? it->second : 0.0f) * static_cast<float>(count);
  }
  prop->time = hold;
  prop->numOfAni = count;
  prop->numOfAniObj = numOfAniObj;
  GetQueueByOrder(queuetype).push_back({aniType, std::move(prop)});
}

void AnimationController::RegistGoalAnimation() {
  std::vector<CollectBlockType> goals;
  if (MapData::main != nullptr) {
    for (const MapDataCollectBlock& goal : MapData::main->collectBlocks) {
      if (goal.blockType.empty() || goal.count <= 0) continue;
      const CollectBlockType kind = goal.GetCollectBlockType();
      if (kind != CollectBlockType::Null) goals.push_back(kind);
    }
  }
  // Called with an empty list too, when there is no map or no usable goal, so that the old queue
  // is still cleared.
  RegistGoalAnimation(goals);
}

void AnimationController::RegistGoalAnimation(const std::vector<CollectBlockType>& goals) {
  // A controller that outlived its scene must not play the last level's goals as well.
  animationQueueGoal.clear();
  using T = IdleAnimationType;
  for (CollectBlockType goal : goals) {
    switch (goal) {
      case CollectBlockType::RescueGingerMan:
        // Two plays of 2 seconds make an entry of 4 seconds, on at most 5 pieces.
        RegistAnimation(T::GingermanUnderTile, QueueType::Goal, 2, 0.0f, 5);
        break;
      case CollectBlockType::Crow:
        RegistAnimation(T::Crow, QueueType::Goal, 1, 0.0f, 5);
        break;
      case CollectBlockType::RescueFriend:
        RegistAnimation(T::RescueFriend, QueueType::Goal, 2, 0.0f, 5);
        break;
      case CollectBlockType::ChocolateJail:
        RegistAnimation(T::ChocolateJail, QueueType::Goal, 2, 0.0f, 5);
        break;
      case CollectBlockType::MagicalCrow:
        RegistAnimation(T::MagicalCrow, QueueType::Goal, 1, 0.0f, 5);
        break;
      default:
        break;
    }
    // Both pauses follow the switch, so a goal without an animation of its own still adds them and
    // lengthens the cycle.
    RegistAnimation(T::Pause, QueueType::Goal, 1, waitingNextAnimationTime, -1);
    RegistAnimation(T::Pause, QueueType::Goal, 1, waitingNextAnimationTime, -1);
  }
}

std::deque<AnimationController::Entry>& AnimationController::GetQueueByOrder(QueueType type) {
  return type == QueueType::Goal ? animationQueueGoal : animationQueueLoop;
}

bool AnimationController::IsRegistedLoopAnimation(IdleAnimationType type) {
  // Asks without creating the controller. Until Start has filled the list, the answer comes from
  // LOOP_KINDS, so early callers get the same result.
  if (IsInstantiated()) {
    const AnimationController& c = Instance();
    if (c.loopKindsRegistered) {
      return std::find(c.listLoopAnimation.begin(), c.listLoopAnimation.end(), type) !=
             c.listLoopAnimation.end();
    }
  }
  return std::find(LOOP_KINDS.begin(), LOOP_KINDS.end(), type) != LOOP_KINDS.end();
}

float AnimationController::GoalCycleLength() const {
  // One full pass of the routine: the entries' times plus the closing gap, without the wait before
  // the first cycle.
  float total = CYCLE_GAP;
  for (const Entry& e : animationQueueGoal) total += e.prop->time;
  return total;
}

void AnimationController::ProcessAnimation() {
  // Stops the running routine first; otherwise two of them would walk the same queue and play
  // pieces twice.
  if (scheduler) StopRoutine(scheduler);
  completedCycles = 0;
  scheduler = StartRoutine(ProcessAnimationByQueueOrder(QueueType::Goal));
}

platform::Routine AnimationController::ProcessAnimationByQueueOrder(QueueType type) {
  // This wait comes once, before the first cycle; later cycles are parted by CYCLE_GAP. The null
  // test matters because the routine can run while no game exists.
  co_await UtilManager::WaitFor(
      [] { return GameMain::main != nullptr && GameMain::main->CanIWait(); },
      IDLE_BEFORE_FIRST_CYCLE);
  while (true) {
    std::deque<Entry>& queue = GetQueueByOrder(type);
    // The queue can be cleared and refilled while the routine is suspended. An index checked
    // against the current size, and a copy of the entry that shares its properties, stay valid
    // then; an iterator or reference would not.
    for (size_t i = 0; i < queue.size(); ++i) {
      const Entry entry = queue[i];
      if (!entry.prop) continue;
      if (entry.type != IdleAnimationType::Pause) PlayAnimation(entry.type, *entry.prop);
      // The time is waited out even if no piece was found to play.
      co_await platform::Seconds(entry.prop->time);
      entry.prop->aniCount = 0;
    }
    // Also gives an empty queue a wait, so the endless loop does not spin.
    co_await platform::Seconds(CYCLE_GAP);
    ++completedCycles;
  }
}

namespace {
bool IsOfKind(AnimationObject& o, AnimationController::IdleAnimationType kind) {
  using T = AnimationController::IdleAnimationType;
  switch (kind) {
    // A magical crow is a crow too.
    case T::Crow:
      return dynamic_cast<Crow*>(&o) != nullptr;
    case T::MagicalCrow:
      return dynamic_cast<MagicalCrow*>(&o) != nullptr;
    case T::ChocolateJail:
      return dynamic_cast<ChocolateJail*>(&o) != nullptr;
    // A friend idles as the tile over a figure does, but plays the friends' entry.
    case T::RescueFriend:
      return dynamic_cast<RescueFriend*>(&o) != nullptr;
    case T::GingermanUnderTile:
      return dynamic_cast<AnimationGingermanUnderTile*>(&o) != nullptr;
    // Kinds without a case match no piece, so PlayAnimation returns an empty list for them.
    default:
      return false;
  }
}
}  // namespace

// Returns the pieces that were started. The list is empty once the game result is in, for Hint,
// without a board, or when no active piece matches.
std::vector<AnimationObject*> AnimationController::PlayAnimation(IdleAnimationType type,
                                                                 AnimationProperty& prop) {
  std::vector<AnimationObject*> played;
  GameMain* gm = GameMain::main;
  if ((gm != nullptr && gm->isGameResult) || type == IdleAnimationType::Hint) return played;
  BoardManager* board = BoardManager::main;
  if (board == nullptr || !board->slotGroup) return played;
  std::vector<AnimationObject*> objects;
  for (AnimationObject* o : board->slotGroup->GetComponentsInChildren<AnimationObject>(false)) {
    if (IsOfKind(*o, type)) objects.push_back(o);
  }
  if (objects.empty()) return played;
  // -1 stands for no limit: the whole set of matching pieces plays.
  if (prop.numOfAniObj == -1) {
    for (AnimationObject* o : objects) {
      o->PlayIdleAnimation(type, prop);
      played.push_back(o);
    }
    return played;
  }
  // Capping the number at the pieces available also guarantees that the redraw loop below can end,
  // since an undrawn piece is left at each turn. With 8 crows and a limit of 5, five different
  // crows play; with 3, all three do.
  const int want = std::min(prop.numOfAniObj, static_cast<int>(objects.size()));
  std::vector<bool> drawn(objects.size(), false);
  for (int n = 0; n < want; ++n) {
    int index = BoardRandom::Range(0, static_cast<int>(objects.size()));
    // A repeated index is drawn again, so the number of BoardRandom calls varies from run to run.
    while (drawn[static_cast<size_t>(index)])
      index = BoardRandom::Range(0, static_cast<int>(objects.size()));
    drawn[static_cast<size_t>(index)] = true;
    objects[static_cast<size_t>(index)]->PlayIdleAnimation(type, prop);
    played.push_back(objects[static_cast<size_t>(index)]);
  }
  return played;
}

}  // namespace plumvale
