// The engine's routine table behind both schedulers: scheduler one (routines owned by a
// component) and scheduler two (RoutineRunner, routines that outlive objects until StopAll).
// Game code uses Component::StartRoutine and RoutineRunner; this is what the engine steps.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/routine/routine.h"

namespace platform {

struct TimeState;

namespace detail {
struct RoutineTask {
  RoutineScheduler* scheduler = nullptr;
  std::coroutine_handle<RoutinePromise> root;
  std::coroutine_handle<> leaf;  // the innermost nested routine, the one to resume
  std::uint32_t generation = 1;
  std::uint8_t schedulerId = 0;  // 1: owned by a component, 2: the runner
  Component* owner = nullptr;
  RoutineTask* ownerPrev = nullptr;
  RoutineTask* ownerNext = nullptr;

  WaitKind wait = WaitKind::None;
  double until = 0.0;
  std::uint64_t setFrame = 0;
  std::uint64_t eofStamp = 0;
  std::function<bool()> condition;
  RoutineTask* other = nullptr;
  std::uint32_t otherGeneration = 0;

  bool live = false;
  bool running = false;
  bool finished = false;
  bool stopRequested = false;
};
}  // namespace detail

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const TimeState& time) : time_(time) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineHandle Start(Routine routine, Component* owner, std::uint8_t schedulerId);
  void Stop(RoutineHandle handle);
  void StopOwnedBy(Component* owner);
  void StopScheduler(std::uint8_t schedulerId);
  void StopEverything();

  // The per-frame routine step, and the end-of-frame step.
  void Step();
  void StepEndOfFrame();

  std::size_t LiveCount() const { return liveCount_; }
  std::size_t LiveCount(std::uint8_t schedulerId) const;
  const TimeState& Time() const { return time_; }
  bool InEndOfFrameStep() const { return inEndOfFrame_; }
  std::uint64_t EndOfFrameStamp() const { return eofStamp_; }

  static bool IsRunning(const detail::RoutineTask* task, std::uint32_t generation) {
    return task && task->live && task->generation == generation;
  }

 private:
  void Resume(detail::RoutineTask* task);
  void Finish(detail::RoutineTask* task);
  bool Ready(detail::RoutineTask* task) const;
  void Compact();

  const TimeState& time_;
  std::vector<detail::RoutineTask*> active_;
  std::vector<detail::RoutineTask*> free_;
  std::vector<detail::RoutineTask*> all_;
  std::size_t liveCount_ = 0;
  std::uint64_t eofStamp_ = 0;
  bool inEndOfFrame_ = false;
  bool needsCompact_ = false;
};

}  // namespace platform
