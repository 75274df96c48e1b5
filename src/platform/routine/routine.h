// Resumable routines on C++20 coroutines. A function returning `Routine` is a routine:
//
//   platform::Routine Blink(float s) {
//     co_await platform::Seconds(s);          // scaled game time
//     co_await platform::NextFrame();
//     co_await platform::Until([&] { return ready; });
//     co_await OtherRoutine();                // runs it nested; resumes when it ends
//   }
//   auto h = component->StartRoutine(Blink(0.3f));   // scheduler one: owned by the component
//   platform::RoutineRunner::Start(Blink(0.3f));     // scheduler two: until StopAll()
//
// A lambda routine must take what it uses as parameters: its captures die with the lambda object,
// before the routine resumes (`[](Foo* f) -> Routine { ... }(this)`, not `[this]() -> Routine`).
//
// A started routine runs at once up to its first wait, like a plain call. Waits set in a frame are
// looked at from the next frame's routine step on (EndOfFrame resumes in the same frame). Every
// live routine is stepped once per frame, in the order it was started.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace platform {

class Component;
class RoutineScheduler;

namespace detail {
struct RoutineTask;
struct RoutinePromise;
}  // namespace detail

// Weak handle to a started routine. Tests false once the routine has ended or was stopped.
// `co_await handle` waits until it ends (finished or stopped).
class RoutineHandle {
 public:
  RoutineHandle() = default;
  bool IsRunning() const;
  explicit operator bool() const { return IsRunning(); }
  bool operator==(const RoutineHandle&) const = default;

 private:
  friend class RoutineScheduler;
  friend struct detail::RoutinePromise;
  RoutineHandle(detail::RoutineTask* task, std::uint32_t generation)
      : task_(task), generation_(generation) {}
  detail::RoutineTask* task_ = nullptr;
  std::uint32_t generation_ = 0;

 public:
  // Awaiting a handle (implementation detail of co_await).
  bool await_ready() const noexcept { return !IsRunning(); }
  void await_suspend(std::coroutine_handle<detail::RoutinePromise> waiter) const;
  void await_resume() const noexcept {}
};

// The return type of a routine function. Owns the coroutine until it is started or awaited.
class [[nodiscard]] Routine {
 public:
  using promise_type = detail::RoutinePromise;
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool IsValid() const { return static_cast<bool>(handle_); }
  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting a routine runs it nested inside the awaiting one (same owner, same scheduler).
  bool await_ready() const noexcept { return !handle_; }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept;
  void await_resume() const noexcept {}

 private:
  void Reset();
  Handle handle_;
};

// --- waits -------------------------------------------------------------------------------------

enum class WaitKind : std::uint8_t {
  None,
  NextFrame,
  ScaledUntil,
  UnscaledUntil,
  Until,
  While,
  Task,
  EndOfFrame
};

namespace detail {
// Common shape of the built-in waits: fill the task's wait state and suspend.
struct WaitBase {
  bool await_ready() const noexcept { return false; }
  void await_resume() const noexcept {}
};
}  // namespace detail

struct NextFrame : detail::WaitBase {
  void await_suspend(std::coroutine_handle<detail::RoutinePromise> h) const;
};

// Scaled game time; resumes on the first frame whose time is at or past start + seconds.
struct Seconds : detail::WaitBase {
  explicit Seconds(float s) : seconds(s) {}
  float seconds;
  void await_suspend(std::coroutine_handle<detail::RoutinePromise> h) const;
};

// Real time, unaffected by the time scale.
struct SecondsRealtime : detail::WaitBase {
  explicit SecondsRealtime(float s) : seconds(s) {}
  float seconds;
  void await_suspend(std::coroutine_handle<detail::RoutinePromise> h) const;
};

// Resumes on the first routine step (from the next frame on) at which the condition holds.
struct Until : detail::WaitBase {
  explicit Until(std::function<bool()> c) : condition(std::move(c)) {}
  std::function<bool()> condition;
  void await_suspend(std::coroutine_handle<detail::RoutinePromise> h);
};

// Resumes on the first routine step (from the next frame on) at which the condition fails.
struct While : detail::WaitBase {
  explicit While(std::function<bool()> c) : condition(std::move(c)) {}
  std::function<bool()> condition;
  void await_suspend(std::coroutine_handle<detail::RoutinePromise> h);
};

// Resumes in the end-of-frame step of the current frame, after late updates.
struct EndOfFrame : detail::WaitBase {
  void await_suspend(std::coroutine_handle<detail::RoutinePromise> h) const;
};

namespace detail {

struct RoutinePromise {
  RoutineTask* task = nullptr;
  std::coroutine_handle<> continuation;

  Routine get_return_object() { return Routine(Routine::Handle::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> h) noexcept;
    void await_resume() const noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
  void return_void() noexcept {}
  void unhandled_exception() noexcept;
};

}  // namespace detail
}  // namespace platform
