/*
 * Forwards each call to the current engine's routine table with a fixed scheduler id and no owner,
 * so an engine must exist first, or Engine::Current() logs an error and aborts.
 */
#include "platform/routine/routine_runner.h"

#include "platform/runtime/engine.h"

namespace platform {

namespace {
constexpr std::uint8_t RUNNER_SCHEDULER = 2;
}

RoutineHandle RoutineRunner::Start(Routine routine) {
  return Engine::Current().Routines().Start(std::move(routine), nullptr, RUNNER_SCHEDULER);
}

void RoutineRunner::Stop(RoutineHandle handle) { Engine::Current().Routines().Stop(handle); }

void RoutineRunner::StopAll() { Engine::Current().Routines().StopScheduler(RUNNER_SCHEDULER); }

std::size_t RoutineRunner::Count() {
  return Engine::Current().Routines().LiveCount(RUNNER_SCHEDULER);
}

}  // namespace platform
