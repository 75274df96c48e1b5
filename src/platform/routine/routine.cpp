/*
 * Connects co_await to the scheduler through the routine's task. Awaiting a wait or a handle
 * records on the task what it waits for and in which frame that began, then leaves the routine
 * suspended. Nested routines share one task: its leaf is the innermost frame, which becomes the
 * child on co_await and the parent again when the child ends.
 */
#include "platform/routine/routine.h"

#include <exception>
#include <string>

#include "platform/routine/routine_scheduler.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"

namespace platform {

namespace {
// Tolerance for comparing accumulated frame time against a wait's end: 15 steps of 0.02 s must
// reach 0.3 s even though the float sum lands a hair below it.
constexpr double TIME_EPSILON = 1e-6;

detail::RoutineTask& TaskOf(std::coroutine_handle<detail::RoutinePromise> h) {
  return *h.promise().task;
}

void SetWait(detail::RoutineTask& t, WaitKind kind) {
  t.wait = kind;
  t.setFrame = t.scheduler->Time().frameCount;
}
}  // namespace

bool RoutineHandle::IsRunning() const { return RoutineScheduler::IsRunning(task_, generation_); }

void RoutineHandle::await_suspend(std::coroutine_handle<detail::RoutinePromise> waiter) const {
  auto& t = TaskOf(waiter);
  SetWait(t, WaitKind::Task);
  t.other = task_;
  t.otherGeneration = generation_;
}

void Routine::Reset() {
  if (handle_) handle_.destroy();
  handle_ = {};
}

// Passes the parent's task on and returns the child's handle, so the child starts at once without
// deepening the stack. This object keeps owning the child's frame.
std::coroutine_handle<> Routine::await_suspend(
    std::coroutine_handle<promise_type> parent) noexcept {
  auto& child = handle_.promise();
  child.task = parent.promise().task;
  child.continuation = parent;
  child.task->leaf = handle_;
  return handle_;
}

void NextFrame::await_suspend(std::coroutine_handle<detail::RoutinePromise> h) const {
  SetWait(TaskOf(h), WaitKind::NextFrame);
}

void Seconds::await_suspend(std::coroutine_handle<detail::RoutinePromise> h) const {
  auto& t = TaskOf(h);
  SetWait(t, WaitKind::ScaledUntil);
  // At time 10, a wait of 0.3 ends at 10.299999.
  t.until = t.scheduler->Time().time + seconds - TIME_EPSILON;
}

void SecondsRealtime::await_suspend(std::coroutine_handle<detail::RoutinePromise> h) const {
  auto& t = TaskOf(h);
  SetWait(t, WaitKind::UnscaledUntil);
  t.until = t.scheduler->Time().unscaledTime + seconds - TIME_EPSILON;
}

void Until::await_suspend(std::coroutine_handle<detail::RoutinePromise> h) {
  auto& t = TaskOf(h);
  SetWait(t, WaitKind::Until);
  t.condition = std::move(condition);
}

void While::await_suspend(std::coroutine_handle<detail::RoutinePromise> h) {
  auto& t = TaskOf(h);
  SetWait(t, WaitKind::While);
  t.condition = std::move(condition);
}

void EndOfFrame::await_suspend(std::coroutine_handle<detail::RoutinePromise> h) const {
  auto& t = TaskOf(h);
  SetWait(t, WaitKind::EndOfFrame);
  // Awaited inside the end-of-frame step itself: wait for the next frame's end.
  t.eofStamp = t.scheduler->InEndOfFrameStep() ? t.scheduler->EndOfFrameStamp() : 0;
}

namespace detail {

std::coroutine_handle<> RoutinePromise::FinalAwaiter::await_suspend(
    std::coroutine_handle<RoutinePromise> h) noexcept {
  auto& p = h.promise();
  RoutineTask* task = p.task;
  // The leaf moves back before the parent runs, as the parent may suspend again at once. After a
  // stop request the parent is not resumed, so the rest of its code does not run.
  if (p.continuation && !task->stopRequested) {
    task->leaf = p.continuation;
    return p.continuation;
  }
  if (!p.continuation) task->finished = true;
  return std::noop_coroutine();
}

void RoutinePromise::unhandled_exception() noexcept {
  std::string what = "unknown exception";
  try {
    // Rethrows the exception being handled to read its message by type.
    throw;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  Log::Error("routine ended by an exception: " + what);
  // Ends the whole routine, nested callers included.
  if (task) task->stopRequested = true;
}

}  // namespace detail
}  // namespace platform
