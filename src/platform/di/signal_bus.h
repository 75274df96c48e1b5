// Typed signals: any value type is a signal; subscribers get every fired value of their type.
//
//   bus.DeclareSignal<CoinsChanged>();
//   auto id = bus.Subscribe<CoinsChanged>([](const CoinsChanged& s) { ... });
//   bus.Fire(CoinsChanged{10});
//   bus.Unsubscribe<CoinsChanged>(id);
// Firing a signal that was never declared still reaches its subscribers and logs a warning
// once, so a missing declaration is seen without breaking play.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>

#include "platform/di/event.h"

namespace platform {

class SignalBus {
 public:
  using Id = std::uint64_t;

  template <class S>
  void DeclareSignal() {
    declared_.insert(std::type_index(typeid(S)));
  }
  template <class S>
  Id Subscribe(std::function<void(const S&)> handler) {
    return Slot(typeid(S)).Subscribe(
        [h = std::move(handler)](const void* p) { h(*static_cast<const S*>(p)); });
  }
  template <class S>
  bool Unsubscribe(Id id) {
    return Slot(typeid(S)).Unsubscribe(id);
  }
  template <class S>
  void Fire(const S& signal) {
    Check(typeid(S));
    Slot(typeid(S)).Invoke(&signal);
  }
  template <class S>
  std::size_t SubscriberCount() {
    return Slot(typeid(S)).Count();
  }

 private:
  Event<const void*>& Slot(const std::type_info& t) { return slots_[std::type_index(t)]; }
  void Check(const std::type_info& t);

  std::unordered_map<std::type_index, Event<const void*>> slots_;
  std::unordered_set<std::type_index> declared_;
  std::unordered_set<std::type_index> warned_;
};

}  // namespace platform
