/*
 * Times how long the board stays busy without motion and sends one report per stall to onStall.
 */
#include "play/busy_watchdog.h"

#include <cstdio>

#include "play/busy_counter.h"

namespace plumvale {

platform::Seam<void(const std::string&)> BusyWatchdog::onStall{
    [](const std::string& report) { std::fprintf(stderr, "[play] %s", report.c_str()); }};
int BusyWatchdog::reportCount = 0;

void BusyWatchdog::Reset() {
  stillBusy_ = 0;
  tripped_ = false;
}

void BusyWatchdog::Step(float deltaTime, bool busy, uint64_t motion,
                        const std::function<std::string()>& counters) {
#ifdef PLUMVALE_RELEASE
  (void)deltaTime;
  (void)busy;
  (void)motion;
  (void)counters;
#else
  // Going idle or any change of motion restarts the timer and arms the report again, so a later
  // stall is reported too.
  if (!busy || motion != lastMotion_) {
    lastMotion_ = motion;
    stillBusy_ = 0;
    tripped_ = false;
    return;
  }
  stillBusy_ += deltaTime;
  // The timer keeps growing after a report, but tripped_ holds back further ones.
  if (stillBusy_ <= STALL_SECONDS || tripped_) return;
  tripped_ = true;
  ++reportCount;
  std::string report = "board busy for more than 10 s with no chip moving: " + counters() +
                       "\nlast changes to the busy counters, newest first:\n" +
                       BusyTouchLog::Describe();
  onStall(report);
#endif
}

}  // namespace plumvale
