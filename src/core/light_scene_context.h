#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/object.h"

namespace Kestrum::DI {

class InjectableComponent;

// The game's scene context: holds the scene's container, installs it from the installers on its
// object and tells waiting components when it is built. The context of the first scene is the
// game's context: it also serves the managers made on first use, which belong to no scene.
class LightSceneContext : public platform::Component {
 public:
  // Installs in the creation hook; a test or a scene may install later by hand.
  bool autoInstall = true;

  bool IsBuilt() const { return built_; }

  // The post-install event.
  int AddPostInstallCallback(std::function<void()> callback);
  void RemovePostInstallCallback(int id);

  // Runs every installer on this object, marks the container built and raises the post-install event.
  void Install();

  // Single binding to an existing instance.
  template <typename T>
  void BindInstance(T* instance) {
    bindings_[std::type_index(typeid(T))] = Binding{instance, {}, {}};
  }
  // Single lazy binding: the factory runs on the first request, its result is kept.
  template <typename T>
  void BindLazy(std::function<T*()> factory) {
    bindings_[std::type_index(typeid(T))] = Binding{nullptr, [f = std::move(factory)]() -> void* { return f(); }, {}};
  }
  // Single binding of a type to itself: the container makes it on first request and owns it.
  template <typename T>
  void BindSelf() {
    bindings_[std::type_index(typeid(T))] =
        Binding{nullptr, {}, [this]() -> void* {
                  auto owned = std::make_shared<T>();
                  void* raw = owned.get();
                  owned_.push_back(std::move(owned));
                  return raw;
                }};
  }
  // The bound instance, or nullptr (with a log line) for an unbound type.
  template <typename T>
  T* Resolve() {
    return static_cast<T*>(ResolveRaw(std::type_index(typeid(T))));
  }
  template <typename T>
  bool HasBinding() const {
    return bindings_.count(std::type_index(typeid(T))) != 0;
  }

  // Injects a component now.
  void Inject(InjectableComponent& component);

  bool SignalBusInstalled() const { return signalBusInstalled_; }
  void InstallSignalBus() { signalBusInstalled_ = true; }

  // The first scene's context, or nullptr.
  static LightSceneContext* GameContext();
  // Serves a component that has no context of its own through the game's context (now, after
  // it installs, or once a game context exists).
  static void InjectThroughGameContext(InjectableComponent& component);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  struct Binding {
    void* instance = nullptr;
    std::function<void*()> lazy;
    std::function<void*()> self;
  };
  void* ResolveRaw(std::type_index type);

  std::unordered_map<std::type_index, Binding> bindings_;
  std::vector<std::shared_ptr<void>> owned_;
  std::vector<std::pair<int, std::function<void()>>> postInstall_;
  int nextCallbackId_ = 1;
  bool built_ = false;
  bool installing_ = false;
  bool signalBusInstalled_ = false;
};

}  // namespace Kestrum::DI

namespace plumvale {
using Kestrum::DI::LightSceneContext;
}  // namespace plumvale
