#pragma once

#include <string>

#include "core/di/injectable_component.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/object.h"
#include "platform/runtime/scene.h"

namespace Kestrum::DI {

namespace detail {
// A hidden object that no scene unload takes, for a manager made on first use.
platform::GameObject* CreateHiddenManagerObject(const std::string& name);
std::string ReadableTypeName(const char* mangled);

template <typename T>
T* FindFirstActive() {
  auto search = [](platform::Scene* scene) -> T* {
    if (scene == nullptr) return nullptr;
    for (platform::GameObject* root : scene->GetRootGameObjects()) {
      if (root == nullptr || root->IsDestroyPending()) continue;
      if (T* found = root->GetComponentInChildren<T>(false)) {
        if (found->IsActiveAndEnabled() && !found->IsDestroyPending()) return found;
      }
    }
    return nullptr;
  };
  for (int i = 0; i < platform::SceneManager::SceneCount(); ++i) {
    if (T* found = search(platform::SceneManager::GetSceneAt(i))) return found;
  }
  return search(platform::SceneManager::PersistentScene());
}
}  // namespace detail

// Base of every manager component: Instance() gives the registered one, else the first active
// one in the loaded scenes, else makes a hidden one that lives for the whole run.
template <typename T>
class SceneSingleton : public InjectableComponent {
 public:
  static T& Instance() {
    if (T* live = _instance.Get()) return *live;
    if (T* found = detail::FindFirstActive<T>()) {
      _instance = found;
      return *found;
    }
    platform::GameObject* go =
        detail::CreateHiddenManagerObject(detail::ReadableTypeName(typeid(T).name()));
    T* made = go->AddComponent<T>();  // its creation hook registers it
    _instance = made;
    return *made;
  }

  // True when a living instance is registered; never makes one.
  static bool IsInstantiated() { return static_cast<bool>(_instance); }

 protected:
  // Injection first (and OnInitialized when the container is built), then registration: a later
  // component of the same type takes over Instance.
  void Awake() override {
    InjectableComponent::Awake();
    _instance = static_cast<T*>(this);
  }

 private:
  static inline platform::Ref<T> _instance;
};

}  // namespace Kestrum::DI

namespace plumvale {
using Kestrum::DI::SceneSingleton;
}  // namespace plumvale
