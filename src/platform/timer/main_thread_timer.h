// One-shot timers that fire on the main thread from the frame loop (after the routine step),
// counted in real time so a paused game still fires them.
//
//   auto id = platform::MainThreadTimer::After(5.f, [] { RetryAdLoad(); });
//   platform::MainThreadTimer::Cancel(id);
#pragma once

#include <cstdint>
#include <functional>

namespace platform {

class MainThreadTimer {
 public:
  using Id = std::uint64_t;
  // Fires once, on the first frame at or past `seconds` of real time from now.
  static Id After(float seconds, std::function<void()> callback);
  // Cancelling an unknown or already fired timer does nothing. Returns whether one was cancelled.
  static bool Cancel(Id id);
  static bool IsPending(Id id);
  static std::size_t PendingCount();
};

}  // namespace platform
