// Components: the behaviour attached to a game object. Override the hooks you need:
//   Awake      once, when added to an active object (or when its object is first activated)
//   OnEnable   each time it becomes enabled on an active object
//   Start      once, before its first Update
//   Update / LateUpdate   every frame while enabled and active
//   OnDisable  when it stops being enabled-and-active
//   OnDestroy  once, when destroyed (only if Awake ran)
//   OnSpawned / OnDespawned   pool callbacks
// Routines started with StartRoutine belong to the component: they stop (running no more code)
// when it is destroyed or its object is deactivated or despawned. Disabling alone keeps them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/routine/routine.h"
#include "platform/runtime/object.h"

namespace platform {

class Engine;
class GameObject;
class Transform;

namespace detail {
struct RoutineTask;
}

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject* GetGameObject() const { return gameObject_; }
  Transform& GetTransform() const;
  const std::string& GetName() const;

  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and its object active in the hierarchy.
  bool IsActiveAndEnabled() const;
  // Awake has run (the object has been active at least once).
  bool IsAwake() const { return awoken_; }

  template <class T>
  T* GetComponent() const;

  // Scheduler one. Starting on an inactive object logs an error and returns an empty handle.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // Answers SendMessage(name) on this component's object. A later handler of the same name
  // replaces the earlier one.
  void AddMessageHandler(std::string name, std::function<void()> handler);
  bool HandleMessage(std::string_view name);

  // Pool callbacks; called synchronously by spawn and despawn.
  virtual void OnSpawned() {}
  virtual void OnDespawned() {}
  // App lifecycle, sent to every awake component of the loaded scenes (Application).
  virtual void OnApplicationPause(bool paused) { (void)paused; }
  virtual void OnApplicationQuit() {}

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update();
  virtual void LateUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class Engine;
  friend class GameObject;
  friend class RoutineScheduler;

  GameObject* gameObject_ = nullptr;
  detail::RoutineTask* ownedRoutines_ = nullptr;  // intrusive list of scheduler-one routines
  std::unique_ptr<std::vector<std::pair<std::string, std::function<void()>>>> messages_;
  std::int32_t updateSlot_ = -1;
  std::int32_t lateUpdateSlot_ = -1;
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;  // OnEnable ran and OnDisable has not yet
  bool started_ = false;
  bool startQueued_ = false;
  bool building_ = false;  // created inside a template or scene build; hooks wait for its end
  bool noUpdate_ = false;
  bool noLateUpdate_ = false;
  bool destroyed_ = false;
  // The dense number of its most derived type (ComponentCasts), given when it is attached.
  std::uint32_t typeIndex_ = 0;
};

namespace detail {

// GetComponent<T> runs every frame over every component of many objects; a dynamic_cast that
// fails compares type names. The answer for one most derived type and one T never changes, so
// it is worked out once and kept as the pointer offset from the component to its T.
class ComponentCasts {
 public:
  static std::uint32_t IndexOf(const std::type_info& type);

  template <class T>
  static T* As(Component* c, std::uint32_t typeIndex) {
    std::vector<std::ptrdiff_t>& offsets = Offsets<T>();
    if (typeIndex < offsets.size()) {
      const std::ptrdiff_t offset = offsets[typeIndex];
      if (offset == NOT_ONE) return nullptr;
      if (offset != UNKNOWN) return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
    } else {
      offsets.resize(typeIndex + 1, UNKNOWN);
    }
    T* t = dynamic_cast<T*>(c);
    offsets[typeIndex] = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : NOT_ONE;
    return t;
  }

 private:
  static constexpr std::ptrdiff_t UNKNOWN = PTRDIFF_MIN;
  static constexpr std::ptrdiff_t NOT_ONE = PTRDIFF_MIN + 1;
  template <class T>
  static std::vector<std::ptrdiff_t>& Offsets() {
    static std::vector<std::ptrdiff_t> offsets;
    return offsets;
  }
};

}  // namespace detail

}  // namespace platform
