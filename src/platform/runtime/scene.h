// Scenes: named, built by registered builder functions (scene content is code), loaded
// additively and unloaded by name. The first scene loaded in a run is never unloaded.
//
//   platform::SceneManager::Register("Lobby", [](platform::Scene&) { ...create objects... });
//   co_await platform::SceneManager::LoadSceneAdditive("Lobby");
//   co_await platform::SceneManager::UnloadScene("Lobby");   // done once the frame has ended
//
// A builder runs inside the load call; the components it adds get Awake/OnEnable once the whole
// scene exists, so a root's Awake can find its children.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/routine/routine.h"

namespace platform {

class GameObject;

class Scene {
 public:
  const std::string& GetName() const { return name_; }
  int BuildIndex() const { return buildIndex_; }
  bool IsLoaded() const { return loaded_; }
  // The scene's root objects in order; the vector may change as objects are created.
  const std::vector<GameObject*>& GetRootGameObjects() const { return roots_; }

 private:
  friend class Engine;
  friend class GameObject;
  friend class Transform;
  friend class SceneManager;
  void RemoveRoot(GameObject* go);

  std::string name_;
  int buildIndex_ = -1;
  bool loaded_ = true;
  bool unloading_ = false;
  bool first_ = false;
  std::vector<GameObject*> roots_;
};

// Completion of a load or unload. `co_await op` waits until it is done.
class SceneOperation {
 public:
  struct State {
    bool done = false;
    Scene* scene = nullptr;
  };
  SceneOperation() : state_(std::make_shared<State>()) {}
  explicit SceneOperation(std::shared_ptr<State> s) : state_(std::move(s)) {}
  bool IsDone() const { return state_->done; }
  Scene* GetScene() const { return state_->scene; }

  bool await_ready() const noexcept { return state_->done; }
  void await_suspend(std::coroutine_handle<detail::RoutinePromise> h) const;
  void await_resume() const noexcept {}

 private:
  std::shared_ptr<State> state_;
};

using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
 public:
  // Build indices follow the order of registration (the first registered is index 0).
  static void Register(std::string name, SceneBuilder builder);
  static bool IsRegistered(std::string_view name);
  // An unknown name logs an error and gives a completed operation with no scene.
  static SceneOperation LoadSceneAdditive(std::string_view name);
  static SceneOperation LoadSceneAdditive(int buildIndex);
  // Unloads the first loaded scene of that name. Its objects go at the end of this frame and the
  // operation is done then. The first scene of the run refuses (logged) and completes at once.
  static SceneOperation UnloadScene(std::string_view name);

  static int SceneCount();
  static Scene* GetSceneAt(int index);
  static Scene* GetSceneByName(std::string_view name);
  static Scene* GetActiveScene();
  static void SetActiveScene(Scene* scene);
  // The scene that holds objects moved out of scene lifetimes.
  static Scene* PersistentScene();
  // Frees memory no longer referenced; nothing to do in this runtime.
  static void ReclaimMemory() {}
};

}  // namespace platform
