/*
 * Keeps coroutines in reusable task records and resumes each one when its wait is over. Start()
 * runs a routine at once up to its first wait; after that Step() and StepEndOfFrame() walk active_
 * and pass the ready ones to Resume(). Stopping and normal completion both end in Finish(), which
 * destroys the frames but leaves the record in active_ until Compact() moves it to free_. A handle
 * pairs a record with a generation, so it goes stale once its routine ends.
 */
#include "platform/routine/routine_scheduler.h"

#include "platform/runtime/component.h"
#include "platform/runtime/time.h"

namespace platform {

using detail::RoutineTask;

RoutineScheduler::~RoutineScheduler() {
  StopEverything();
  // all_ owns the records; active_ and free_ only point into it, so this is the one place that
  // deletes them.
  for (RoutineTask* t : all_) delete t;
}

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner, std::uint8_t schedulerId) {
  if (!routine.IsValid()) return {};
  RoutineTask* t;
  if (!free_.empty()) {
    t = free_.back();
    free_.pop_back();
  } else {
    t = new RoutineTask;
    all_.push_back(t);
  }
  t->scheduler = this;
  t->root = routine.Release();
  t->leaf = t->root;
  t->schedulerId = schedulerId;
  t->owner = owner;
  t->ownerPrev = nullptr;
  t->ownerNext = nullptr;
  if (owner) {
    t->ownerNext = owner->ownedRoutines_;
    if (t->ownerNext) t->ownerNext->ownerPrev = t;
    owner->ownedRoutines_ = t;
  }
  t->wait = WaitKind::None;
  t->live = true;
  t->running = false;
  t->finished = false;
  t->stopRequested = false;
  t->root.promise().task = t;
  ++liveCount_;
  active_.push_back(t);
  // Taken before Resume(), because a routine that ends without waiting bumps the generation. A
  // handle made afterwards would match the next routine to use this record.
  RoutineHandle handle(t, t->generation);
  Resume(t);  // runs at once up to its first wait
  return handle;
}

void RoutineScheduler::Resume(RoutineTask* t) {
  t->wait = WaitKind::None;
  t->condition = nullptr;
  t->running = true;
  t->leaf.resume();
  t->running = false;
  if (t->finished || t->stopRequested) Finish(t);
}

// Clearing live first makes a nested call for the same task return at once. The new generation
// turns existing handles stale, and the record is not reusable until Compact(), so active_ cannot
// hold it twice.
void RoutineScheduler::Finish(RoutineTask* t) {
  if (!t->live) return;
  if (t->running) {  // stopped from inside itself: ends at its next suspension
    t->stopRequested = true;
    return;
  }
  t->live = false;
  ++t->generation;
  --liveCount_;
  if (t->owner) {
    if (t->ownerPrev)
      t->ownerPrev->ownerNext = t->ownerNext;
    else
      t->owner->ownedRoutines_ = t->ownerNext;
    if (t->ownerNext) t->ownerNext->ownerPrev = t->ownerPrev;
    t->owner = nullptr;
    t->ownerPrev = t->ownerNext = nullptr;
  }
  t->condition = nullptr;
  auto root = t->root;
  t->root = {};
  t->leaf = {};
  needsCompact_ = true;
  // Destroying the outermost frame also destroys every nested routine it was awaiting.
  if (root) root.destroy();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (IsRunning(handle.task_, handle.generation_)) Finish(handle.task_);
}

void RoutineScheduler::StopOwnedBy(Component* owner) {
  while (RoutineTask* t = owner->ownedRoutines_) {
    // Finish() would only flag a running task and leave it linked, so this loop would never get
    // past it.
    if (t->running) {
      // Unlink so the loop moves on; the running one ends at its next suspension.
      t->stopRequested = true;
      owner->ownedRoutines_ = t->ownerNext;
      if (t->ownerNext) t->ownerNext->ownerPrev = nullptr;
      t->owner = nullptr;
      t->ownerPrev = t->ownerNext = nullptr;
      continue;
    }
    Finish(t);
  }
}

void RoutineScheduler::StopScheduler(std::uint8_t schedulerId) {
  for (std::size_t i = 0; i < active_.size(); ++i) {
    RoutineTask* t = active_[i];
    if (t->live && t->schedulerId == schedulerId) Finish(t);
  }
}

void RoutineScheduler::StopEverything() {
  for (std::size_t i = 0; i < active_.size(); ++i)
    if (active_[i]->live) Finish(active_[i]);
  Compact();
}

std::size_t RoutineScheduler::LiveCount(std::uint8_t schedulerId) const {
  std::size_t n = 0;
  for (const RoutineTask* t : active_)
    if (t->live && t->schedulerId == schedulerId) ++n;
  return n;
}

bool RoutineScheduler::Ready(RoutineTask* t) const {
  const std::uint64_t frame = time_.frameCount;
  switch (t->wait) {
    case WaitKind::None:
      return false;
    case WaitKind::NextFrame:
      // A wait set in frame 10 is not ready during frame 10, only from frame 11 on, even if its
      // time or condition is already met.
      return frame > t->setFrame;
    case WaitKind::ScaledUntil:
      return frame > t->setFrame && time_.time >= t->until;
    case WaitKind::UnscaledUntil:
      return frame > t->setFrame && time_.unscaledTime >= t->until;
    case WaitKind::Until:
      return frame > t->setFrame && (!t->condition || t->condition());
    case WaitKind::While:
      return frame > t->setFrame && (!t->condition || !t->condition());
    case WaitKind::Task:
      // No frame test here: if the awaited routine ends earlier in the same pass, this one can
      // still go on in that pass.
      return !IsRunning(t->other, t->otherGeneration);
    case WaitKind::EndOfFrame:
      return false;
  }
  return false;
}

void RoutineScheduler::Step() {
  // Index loop: routines started during the step are appended and wait for the next frame.
  for (std::size_t i = 0; i < active_.size(); ++i) {
    RoutineTask* t = active_[i];
    if (t->live && !t->running && Ready(t)) {
      // A condition may stop this very routine (or its owner) while being evaluated.
      if (!t->live) continue;
      Resume(t);
    }
  }
  // Done after the loop, since compacting shifts tasks to lower indexes and the loop would skip
  // some.
  Compact();
}

void RoutineScheduler::StepEndOfFrame() {
  inEndOfFrame_ = true;
  ++eofStamp_;
  for (std::size_t i = 0; i < active_.size(); ++i) {
    RoutineTask* t = active_[i];
    // A task stamped with the current pass is left for the next one.
    if (t->live && !t->running && t->wait == WaitKind::EndOfFrame && t->eofStamp != eofStamp_)
      Resume(t);
  }
  inEndOfFrame_ = false;
  Compact();
}

void RoutineScheduler::Compact() {
  if (!needsCompact_) return;
  needsCompact_ = false;
  // Live tasks slide down in order: A live, B ended, C live becomes A, C, with B on the free list.
  std::size_t w = 0;
  for (RoutineTask* t : active_) {
    if (t->live)
      active_[w++] = t;
    else
      free_.push_back(t);
  }
  active_.resize(w);
}

}  // namespace platform
