// Game objects: a name, an active flag, a Transform and an ordered list of components.
//
//   auto* go = platform::GameObject::Create("Slot", parent);   // parent: GameObject* or Transform*
//   auto* slot = go->AddComponent<Slot>();
//   go->SetActive(false);                  // stops the routines of its components
//   go->SendMessage("OnClick");            // no receiver is no error
//   platform::Destroy(go);                 // takes effect at the end of the frame
//
// Objects created with no parent become roots of the active scene (the scene being built while a
// scene or template builder runs).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/object.h"
#include "platform/runtime/transform.h"

namespace platform {

class Scene;

class GameObject final : public Object {
 public:
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
  static GameObject* Create(std::string name, GameObject* parent);
  ~GameObject() override;

  const std::string& GetName() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }
  GameObject* Parent() const;

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from platform::Component");
    T* c = new T(std::forward<Args>(args)...);
    Attach(c);
    return c;
  }
  template <class T>
  T* GetComponent() const {
    for (Component* c : components_)
      if (!c->destroyed_)
        if (auto* t = Cast<T>(c)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (Component* c : components_)
      if (!c->destroyed_)
        if (auto* t = Cast<T>(c)) out.push_back(t);
    return out;
  }
  // Depth-first, this object first, children in order. Inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.Children())
      if (T* t = child->GetGameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* go = this; go; go = go->Parent())
      if (T* t = go->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<Component*>& Components() const { return components_; }
  // Calls f(T*) for each live component of type T, in order, without making a list.
  template <class T, class F>
  void ForEachComponent(F&& f) const {
    for (Component* c : components_)
      if (!c->destroyed_)
        if (auto* t = Cast<T>(c)) f(t);
  }

  // Runs the handler of that name on every component of this object that has one.
  // Returns whether any component answered.
  bool SendMessage(std::string_view name);

  Scene* GetScene() const;
  int layer = 0;
  // Hidden objects (the on-demand managers) are not drawn and not listed by tools.
  bool hidden = false;

  // Finds an active object by name (or "root/child" path) in the loaded scenes.
  static GameObject* Find(std::string_view name);
  // Moves a root object out of its scene so scene unloads never take it.
  static void DontDestroyOnLoad(GameObject* go);
  // Visits every object of the loaded scenes (and the persistent one) depth-first in scene
  // order until `visit` returns false. Inactive objects only when asked.
  static void ForEach(const std::function<bool(GameObject*)>& visit, bool includeInactive = false);

 private:
  friend class Engine;
  friend class Transform;
  friend class Component;
  friend class Scene;
  explicit GameObject(std::string name);

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (Component* c : components_)
      if (!c->destroyed_)
        if (auto* t = Cast<T>(c)) out.push_back(t);
    for (Transform* child : transform_.Children())
      child->GetGameObject()->CollectInChildren<T>(out, includeInactive);
  }
  void Attach(Component* c);
  template <class T>
  static T* Cast(Component* c) {
    return detail::ComponentCasts::As<T>(c, c->typeIndex_);
  }

  std::string name_;
  Transform transform_;
  std::vector<Component*> components_;
  Scene* scene_ = nullptr;  // set on roots only
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}

// The first component of type T on an object of the loaded scenes (active objects and enabled
// components unless includeInactive), in scene order.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  T* found = nullptr;
  GameObject::ForEach(
      [&](GameObject* go) {
        for (T* t : go->GetComponents<T>())
          if (includeInactive || t->IsEnabled()) {
            found = t;
            return false;
          }
        return true;
      },
      includeInactive);
  return found;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  GameObject::ForEach(
      [&](GameObject* go) {
        for (T* t : go->GetComponents<T>())
          if (includeInactive || t->IsEnabled()) out.push_back(t);
        return true;
      },
      includeInactive);
  return out;
}

// End-of-frame destruction of a game object (with its children) or a single component.
void Destroy(Object* object);
// The same after `delay` seconds of scaled time, at the end of that frame.
void Destroy(Object* object, float delay);
// At once; for the few places that cannot wait for the frame to end.
void DestroyImmediate(Object* object);

}  // namespace platform
