// The engine: one per app (and one per test, made and torn down by the harness). It owns every
// scene object, the scenes, time, the routine schedulers and per-engine services, and runs the
// frame loop in this order:
//   input events, updates (with pending Starts first), routines, tweens, late updates,
//   end-of-frame actions and destruction, render.
// Static accessors (GameObject::Create, Time, SceneManager, ...) reach the current engine.
//
//   platform::Engine engine;              // headless: fixed 1 / targetFrameRate steps
//   engine.StepFrame();
//   engine.AddPhaseHook(platform::FramePhase::Render, [] { draw(); });
//   auto& pools = engine.Service<MyPerEngineThing>();   // made on first use, dropped with the
//   engine
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/routine/routine_scheduler.h"
#include "platform/runtime/object.h"
#include "platform/runtime/scene.h"
#include "platform/runtime/templates.h"
#include "platform/runtime/time.h"

namespace platform {

class Component;
class GameObject;

enum class FramePhase : std::uint8_t {
  Input,
  Update,
  Routines,
  Tweens,
  LateUpdate,
  EndOfFrame,
  Render,
  Count
};

class Engine {
 public:
  struct Options {
    bool headless = true;
  };
  Engine() : Engine(Options{}) {}
  explicit Engine(Options options);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static Engine* CurrentOrNull();
  // Differs for every engine made in the process, even one at the address of a dropped one: a
  // key for caching what an engine owns.
  std::uint64_t Serial() const { return serial_; }

  bool IsHeadless() const { return options_.headless; }

  // One frame of the fixed headless step (1 / targetFrameRate).
  void StepFrame();
  // One frame that took `realSeconds` of real time (capped at the maximum frame time).
  void StepFrame(double realSeconds);
  // Runs frames paced to the target frame rate on the real clock until keepRunning() is false.
  void RunPaced(const std::function<bool()>& keepRunning);
  bool InFrame() const { return inFrame_; }

  using HookId = std::uint32_t;
  // Extra work in a phase, run after the engine's own work of that phase, in registration order.
  HookId AddPhaseHook(FramePhase phase, std::function<void()> hook);
  void RemovePhaseHook(HookId id);

  // A per-engine service of type T, made (default-constructed) on first use. Services are
  // dropped after every scene object, in reverse order of creation.
  template <class T>
  T& Service() {
    auto it = services_.find(std::type_index(typeid(T)));
    if (it != services_.end()) return *static_cast<T*>(it->second);
    auto holder = std::make_unique<ServiceHolder<T>>();
    T* raw = &holder->value;
    services_.emplace(std::type_index(typeid(T)), raw);
    serviceOrder_.push_back(std::move(holder));
    return *raw;
  }
  template <class T>
  T* FindService() {
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second);
  }

  TimeState& GetTime() { return time_; }
  RoutineScheduler& Routines() { return routines_; }

  // While a build scope is open, Awake/OnEnable of new components wait until it closes, so a
  // template or scene exists whole before its hooks run. Scopes nest.
  void BeginBuild();
  void EndBuild();

  // Objects alive (not yet destroyed) across all scenes; for leak checks in tests.
  std::size_t ObjectCount() const { return objectCount_; }

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;
  friend class SceneManager;
  friend class Templates;
  friend void Destroy(Object*);
  friend void Destroy(Object*, float);
  friend void DestroyImmediate(Object*);

  struct ServiceBase {
    virtual ~ServiceBase() = default;
  };
  template <class T>
  struct ServiceHolder final : ServiceBase {
    T value;
  };
  struct Hook {
    HookId id;
    FramePhase phase;
    std::function<void()> fn;
  };
  struct SceneEntry {
    std::string name;
    SceneBuilder builder;
  };
  struct Delayed {
    double due;
    Ref<Object> target;
  };
  struct PendingUnload {
    Scene* scene;
    std::shared_ptr<SceneOperation::State> op;
  };

  void RunFrame(float unscaledDelta);
  void RunHooks(FramePhase phase);
  void RunUpdates();
  void RunLateUpdates();
  void ProcessDestroys();

  // Lifecycle plumbing used by GameObject and Component.
  void OnComponentAttached(Component* c);
  void Activate(Component* c);  // Awake if needed, OnEnable if enabled
  void MakeLive(Component* c);
  void MakeNotLive(Component* c);
  void PropagateActive(GameObject* go, bool active);
  void QueueDestroy(Object* o);
  void DestroyNow(Object* o);
  void DestroyGameObjectNow(GameObject* go);
  void DestroyComponentNow(Component* c);
  void RunDestroyHooks(GameObject* go);
  void DeleteTree(GameObject* go);
  void AddRoot(GameObject* go, Scene* scene);
  Scene* DefaultSceneForNewRoots();

  Options options_;
  TimeState time_;
  RoutineScheduler routines_{time_};
  bool inFrame_ = false;

  std::vector<Hook> hooks_[static_cast<int>(FramePhase::Count)];
  HookId nextHook_ = 1;

  std::vector<Component*> updaters_;
  std::vector<Component*> lateUpdaters_;
  bool updatersDirty_ = false;
  bool lateUpdatersDirty_ = false;
  std::vector<Ref<Component>> startQueue_;

  int buildDepth_ = 0;
  std::vector<Ref<Component>> buildQueue_;

  std::vector<Ref<Object>> destroyQueue_;
  std::vector<Delayed> delayed_;
  std::vector<PendingUnload> pendingUnloads_;

  std::vector<SceneEntry> sceneRegistry_;
  std::vector<std::unique_ptr<Scene>> scenes_;  // loaded, in load order
  std::unique_ptr<Scene> persistent_;
  Scene* activeScene_ = nullptr;
  Scene* buildingScene_ = nullptr;
  bool firstSceneLoaded_ = false;

  std::unordered_map<std::string, std::unique_ptr<Template>> templates_;

  std::unordered_map<std::type_index, void*> services_;
  std::vector<std::unique_ptr<ServiceBase>> serviceOrder_;

  std::size_t objectCount_ = 0;
  Engine* previous_ = nullptr;
  std::uint64_t serial_ = 0;
};

}  // namespace platform
