#pragma once
// Catches a frozen level: every piece of play waits for the busy counters to reach 0, so one
// missed decrement stops the level for good. Outside release builds, when the board has been busy
// for more than 10 s of game time while no chip moved, the watchdog reports the counters and the
// last code that changed them, once per stall. Tests install a handler that fails the test.

#include <cstdint>
#include <functional>
#include <string>
#include "platform/signal/seam.h"

namespace plumvale {

class BusyWatchdog {
 public:
  static constexpr float STALL_SECONDS = 10.0f;

  // busy: the board is not idle; motion: a value that changes whenever any chip moved;
  // counters: the counters' values for the report (asked for only when it is made).
  void Step(float deltaTime, bool busy, uint64_t motion,
            const std::function<std::string()>& counters);
  void Step(float deltaTime, bool busy, uint64_t motion, const std::string& counters) {
    Step(deltaTime, busy, motion, [&counters] { return counters; });
  }
  void Reset();

  bool Tripped() const { return tripped_; }
  float StillBusyTime() const { return stillBusy_; }

  // Receives each report: by default the log; tests and benchmarks fail on it.
  static platform::Seam<void(const std::string&)> onStall;
  static int reportCount;

 private:
  float stillBusy_ = 0;
  uint64_t lastMotion_ = 0;
  bool tripped_ = false;
};

}  // namespace plumvale
