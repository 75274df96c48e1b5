/*
 * Reads the machine's clocks: the system clock for dates and zone offsets, the steady clock for
 * elapsed time, so setting the date does not move RealtimeSinceStartup.
 */
#include "platform/clock/clock.h"

#include <ctime>

namespace platform {

SystemClock::SystemClock() : start_(std::chrono::steady_clock::now()) {}

SysTime SystemClock::Now() const { return std::chrono::system_clock::now(); }

int SystemClock::UtcOffsetSeconds(SysTime at) const {
  std::time_t t = std::chrono::system_clock::to_time_t(at);
  std::tm local{};
  // Resolved for the given instant, so the offset follows daylight saving.
  localtime_r(&t, &local);
  return static_cast<int>(local.tm_gmtoff);
}

double SystemClock::RealtimeSinceStartup() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

SystemClock& SystemClock::Instance() {
  static SystemClock clock;
  return clock;
}

}  // namespace platform
