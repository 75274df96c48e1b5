// A multicast callback list with removable subscriptions. Invoking runs a snapshot, so a
// callback may unsubscribe itself (or others) while it runs.
//
//   platform::Event<> onReady;
//   auto id = onReady.Subscribe([] { ... });
//   onReady.Unsubscribe(id);
//   onReady.Invoke();
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

template <class... Args>
class Event {
 public:
  using Id = std::uint64_t;
  Id Subscribe(std::function<void(Args...)> callback) {
    const Id id = nextId_++;
    entries_.push_back({id, std::make_shared<std::function<void(Args...)>>(std::move(callback))});
    return id;
  }
  bool Unsubscribe(Id id) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (it->id == id) {
        entries_.erase(it);
        return true;
      }
    return false;
  }
  void Invoke(Args... args) {
    auto snapshot = entries_;
    for (auto& e : snapshot) {
      if (!IsSubscribed(e.id)) continue;  // removed by an earlier callback
      (*e.fn)(args...);
    }
  }
  bool IsSubscribed(Id id) const {
    for (auto& e : entries_)
      if (e.id == id) return true;
    return false;
  }
  std::size_t Count() const { return entries_.size(); }
  void Clear() { entries_.clear(); }

 private:
  struct Entry {
    Id id;
    std::shared_ptr<std::function<void(Args...)>> fn;
  };
  std::vector<Entry> entries_;
  Id nextId_ = 1;
};

}  // namespace platform
