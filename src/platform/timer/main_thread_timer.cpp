/*
 * Keeps one-shot callbacks with their due times and runs them from the engine's frame loop. After
 * and Cancel edit a list held by a per-engine TimerService, and the first use of that service
 * hooks Fire into the Routines phase. Fire then takes out the entries whose time has come and
 * calls them.
 */
#include "platform/timer/main_thread_timer.h"

#include <vector>

#include "platform/runtime/engine.h"

namespace platform {

namespace {
constexpr double TIME_EPSILON = 1e-6;

struct TimerService {
  struct Entry {
    MainThreadTimer::Id id;
    double due;
    std::function<void()> callback;
  };
  std::vector<Entry> entries;
  MainThreadTimer::Id nextId = 1;
  bool hooked = false;

  void Fire(Engine& e) {
    // The slack lets a timer fire when rounding leaves the clock a hair short of its due time.
    const double now = e.GetTime().unscaledTime + TIME_EPSILON;
    // Callbacks may add or cancel timers: take the due ones out first.
    std::vector<Entry> due;
    for (auto it = entries.begin(); it != entries.end();) {
      if (it->due <= now) {
        due.push_back(std::move(*it));
        it = entries.erase(it);
      } else {
        ++it;
      }
    }
    // Timers due in the same frame run in the order they were added, not by due time.
    for (auto& d : due)
      if (d.callback) d.callback();
  }
};

TimerService& Service() {
  Engine& e = Engine::Current();
  auto& s = e.Service<TimerService>();
  // One hook per service; a second would run Fire twice a frame.
  if (!s.hooked) {
    s.hooked = true;
    Engine* engine = &e;
    e.AddPhaseHook(FramePhase::Routines,
                   [engine] { engine->Service<TimerService>().Fire(*engine); });
  }
  return s;
}
}  // namespace

MainThreadTimer::Id MainThreadTimer::After(float seconds, std::function<void()> callback) {
  auto& s = Service();
  const Id id = s.nextId++;
  s.entries.push_back(
      {id, Engine::Current().GetTime().unscaledTime + seconds, std::move(callback)});
  return id;
}

bool MainThreadTimer::Cancel(Id id) {
  auto& s = Service();
  for (auto it = s.entries.begin(); it != s.entries.end(); ++it)
    if (it->id == id) {
      s.entries.erase(it);
      return true;
    }
  return false;
}

bool MainThreadTimer::IsPending(Id id) {
  for (auto& e : Service().entries)
    if (e.id == id) return true;
  return false;
}

std::size_t MainThreadTimer::PendingCount() { return Service().entries.size(); }

}  // namespace platform
