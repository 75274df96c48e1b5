#pragma once
// Wall clocks and the real-time counter. Services take a Clock& so tests can use FakeClock.

#include <chrono>
#include <cstdint>

namespace platform {

using SysTime = std::chrono::system_clock::time_point;

class Clock {
 public:
  virtual ~Clock() = default;
  // The current instant (UTC based, as every system_clock).
  virtual SysTime Now() const = 0;
  // Seconds east of UTC of the local time zone at the given instant.
  virtual int UtcOffsetSeconds(SysTime at) const = 0;
  // Seconds since the clock started, never going back (real time, not game time).
  virtual double RealtimeSinceStartup() const = 0;
};

// The machine's clocks and time zone.
class SystemClock final : public Clock {
 public:
  SystemClock();
  SysTime Now() const override;
  int UtcOffsetSeconds(SysTime at) const override;
  double RealtimeSinceStartup() const override;

  // One process-wide instance for code that has no clock handed to it.
  static SystemClock& Instance();

 private:
  std::chrono::steady_clock::time_point start_;
};

// A clock that moves only when told to.
class FakeClock final : public Clock {
 public:
  explicit FakeClock(SysTime start = SysTime{} + std::chrono::seconds(1'767'225'600),  // 2026-01-01
                     int utcOffsetSeconds = 0)
      : now_(start), offset_(utcOffsetSeconds) {}
  SysTime Now() const override { return now_; }
  int UtcOffsetSeconds(SysTime) const override { return offset_; }
  double RealtimeSinceStartup() const override { return realtime_; }

  void Set(SysTime now) { now_ = now; }
  void SetUtcOffset(int seconds) { offset_ = seconds; }
  // Moves both the wall clock and the real-time counter.
  void Advance(std::chrono::duration<double> by) {
    now_ += std::chrono::duration_cast<SysTime::duration>(by);
    realtime_ += by.count();
  }

 private:
  SysTime now_;
  int offset_;
  double realtime_ = 0.0;
};

}  // namespace platform
