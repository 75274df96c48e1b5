// Scheduler two: routines that belong to no object and run until they end, are stopped one by
// one, or StopAll() ends them all (the game does that when it leaves a level).
//
//   auto h = platform::RoutineRunner::Start(MatchLoop());
//   platform::RoutineRunner::StopAll();
#pragma once

#include <cstddef>

#include "platform/routine/routine.h"

namespace platform {

class RoutineRunner {
 public:
  static RoutineHandle Start(Routine routine);
  static void Stop(RoutineHandle handle);
  static void StopAll();
  static std::size_t Count();
};

}  // namespace platform
