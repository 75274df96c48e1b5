// A small dependency-injection container.
//
//   platform::DiContainer c;
//   c.BindInstance<IAdManager>(adsManager);                       // single, this instance
//   c.BindFactory<IPlayerDataManager>([] { return &PlayerDataManager::Instance(); });  // lazy
//   c.BindType<IAPRecommendationCalculator>();                    // made on first request
//   auto* ads = c.Resolve<IAdManager>();
//   c.Inject(component);             // an object that implements Injectable
//   c.InstallSignalBus();  c.Resolve<platform::SignalBus>()->Fire(CoinsChanged{5});
//
// Objects declare what they need by implementing Injectable (no reflection in C++).
// An unbound request logs an error and gives nullptr.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "platform/di/signal_bus.h"

namespace platform {

class DiContainer;
class GameObject;

class Injectable {
 public:
  virtual ~Injectable() = default;
  // Take dependencies out of the container (c.Resolve<...>()).
  virtual void InjectDependencies(DiContainer& container) = 0;
};

class DiContainer {
 public:
  DiContainer() = default;
  DiContainer(const DiContainer&) = delete;
  DiContainer& operator=(const DiContainer&) = delete;

  template <class I>
  void BindInstance(I* instance) {
    Binding& b = Slot(typeid(I));
    b.instance = instance;
    b.make = nullptr;
  }
  template <class I>
  void BindFactory(std::function<I*()> factory) {
    Binding& b = Slot(typeid(I));
    b.instance = nullptr;
    b.make = [f = std::move(factory)]() -> void* { return f(); };
    b.cacheResult = true;
  }
  // The container makes (and owns) one Impl on first request, injecting it when it is
  // Injectable.
  template <class I, class Impl = I>
  void BindType() {
    Binding& b = Slot(typeid(I));
    b.instance = nullptr;
    b.make = [this]() -> void* {
      auto owned = std::make_shared<Impl>();
      Impl* raw = owned.get();
      owned_.push_back(owned);
      if constexpr (std::is_base_of_v<Injectable, Impl>) Inject(*raw);
      return static_cast<I*>(raw);
    };
    b.cacheResult = true;
  }
  template <class I>
  bool HasBinding() const {
    return bindings_.count(std::type_index(typeid(I))) > 0;
  }
  template <class I>
  I* Resolve() {
    return static_cast<I*>(ResolveRaw(typeid(I)));
  }

  void Inject(Injectable& target) { target.InjectDependencies(*this); }
  // Every Injectable component of the object and its children, inactive ones included.
  void InjectGameObject(GameObject* go);

  // Binds a SignalBus owned by this container.
  SignalBus& InstallSignalBus();

 private:
  struct Binding {
    void* instance = nullptr;
    std::function<void*()> make;
    bool cacheResult = false;
    bool resolving = false;
  };
  Binding& Slot(const std::type_info& type) { return bindings_[std::type_index(type)]; }
  void* ResolveRaw(const std::type_info& type);

  std::unordered_map<std::type_index, Binding> bindings_;
  std::vector<std::shared_ptr<void>> owned_;
  std::unique_ptr<SignalBus> signalBus_;
};

}  // namespace platform
