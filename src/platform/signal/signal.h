// Typed links for calls that run up the layers. A folder may include only folders below it, so
// when lower code must reach higher code it declares a signal (many listeners, no answer) or a
// delegate (one callee that answers) in its own header, and the composition root connects the
// higher folder's handler once at start. Firing an unconnected signal does nothing; asking an
// unconnected delegate gives the fallback the caller names.
//
//   struct BoardSignals { static inline platform::Signal<void(int score)> scoreShown; };
//   BoardSignals::scoreShown.Connect([](int s) { ShowScore(s); });   // composition root
//   BoardSignals::scoreShown(120);                                    // board code
//
//   static inline platform::Delegate<bool()> isEventRunning;
//   if (isEventRunning.Ask(false)) ...
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

template <class Signature>
class Signal;

template <class... Args>
class Signal<void(Args...)> {
 public:
  using Id = std::uint64_t;

  Id Connect(std::function<void(Args...)> handler) {
    const Id id = nextId_++;
    slots_.push_back({id, std::make_shared<std::function<void(Args...)>>(std::move(handler))});
    return id;
  }
  bool Disconnect(Id id) {
    for (auto it = slots_.begin(); it != slots_.end(); ++it)
      if (it->id == id) {
        slots_.erase(it);
        return true;
      }
    return false;
  }
  void DisconnectAll() { slots_.clear(); }
  bool Connected() const { return !slots_.empty(); }

  // Runs every handler connected when the call began; one that disconnects another while it runs
  // keeps that one from running.
  void operator()(Args... args) const {
    if (slots_.empty()) return;
    if (slots_.size() == 1) {
      auto fn = slots_.front().fn;  // the handler may disconnect itself
      (*fn)(args...);
      return;
    }
    const auto snapshot = slots_;
    for (const auto& s : snapshot)
      if (IsConnected(s.id)) (*s.fn)(args...);
  }

 private:
  struct Slot {
    Id id;
    std::shared_ptr<std::function<void(Args...)>> fn;
  };
  bool IsConnected(Id id) const {
    for (const auto& s : slots_)
      if (s.id == id) return true;
    return false;
  }
  std::vector<Slot> slots_;
  Id nextId_ = 1;
};

template <class Signature>
class Delegate;

template <class R, class... Args>
class Delegate<R(Args...)> {
 public:
  void Connect(std::function<R(Args...)> callee) { callee_ = std::move(callee); }
  void Disconnect() { callee_ = nullptr; }
  bool Connected() const { return static_cast<bool>(callee_); }

  // The callee's answer, or the fallback while nothing is connected.
  template <class F = R>
  R Ask(F&& fallback, Args... args) const {
    if (!callee_) return R(std::forward<F>(fallback));
    return callee_(args...);
  }
  // For a delegate that answers nothing: calls the callee when one is connected.
  void operator()(Args... args) const requires std::is_void_v<R> {
    if (callee_) callee_(args...);
  }

 private:
  std::function<R(Args...)> callee_;
};

}  // namespace platform
