/*
 * Keeps the scene registry and loads and unloads scenes on the current engine. A load runs its
 * builder and finishes inside the call, while an unload only marks the scene, queues its roots for
 * destruction and leaves a pending entry for the engine. Both report through a state shared with
 * the returned operation.
 */
#include "platform/runtime/scene.h"

#include <algorithm>

#include "platform/routine/routine_scheduler.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/log.h"

namespace platform {

void Scene::RemoveRoot(GameObject* go) {
  roots_.erase(std::remove(roots_.begin(), roots_.end(), go), roots_.end());
}

void SceneOperation::await_suspend(std::coroutine_handle<detail::RoutinePromise> h) const {
  // The predicate holds its own share of the state, so it does not depend on this operation object
  // staying alive.
  Until wait([s = state_] { return s->done; });
  wait.await_suspend(h);
}

void SceneManager::Register(std::string name, SceneBuilder builder) {
  Engine& e = Engine::Current();
  for (auto& entry : e.sceneRegistry_)
    if (entry.name == name) {
      // Replacing the builder in place keeps the build index of the name.
      entry.builder = std::move(builder);
      return;
    }
  e.sceneRegistry_.push_back({std::move(name), std::move(builder)});
}

bool SceneManager::IsRegistered(std::string_view name) {
  for (auto& entry : Engine::Current().sceneRegistry_)
    if (entry.name == name) return true;
  return false;
}

SceneOperation SceneManager::LoadSceneAdditive(std::string_view name) {
  Engine& e = Engine::Current();
  for (std::size_t i = 0; i < e.sceneRegistry_.size(); ++i)
    if (e.sceneRegistry_[i].name == name) return LoadSceneAdditive(static_cast<int>(i));
  Log::Error("scene '" + std::string(name) + "' is not registered");
  auto state = std::make_shared<SceneOperation::State>();
  state->done = true;
  return SceneOperation(state);
}

SceneOperation SceneManager::LoadSceneAdditive(int buildIndex) {
  Engine& e = Engine::Current();
  auto state = std::make_shared<SceneOperation::State>();
  // Loading is synchronous, so co_await on the result does not suspend, even when the index is
  // invalid.
  state->done = true;
  if (buildIndex < 0 || buildIndex >= static_cast<int>(e.sceneRegistry_.size())) {
    Log::Error("no scene with build index " + std::to_string(buildIndex));
    return SceneOperation(state);
  }
  const auto& entry = e.sceneRegistry_[static_cast<std::size_t>(buildIndex)];
  auto scene = std::make_unique<Scene>();
  scene->name_ = entry.name;
  scene->buildIndex_ = buildIndex;
  scene->first_ = !e.firstSceneLoaded_;
  // Set before the builder runs, so a scene loaded from inside it is not taken for the first.
  e.firstSceneLoaded_ = true;
  Scene* raw = scene.get();
  e.scenes_.push_back(std::move(scene));
  state->scene = raw;

  auto builder = entry.builder;  // the builder may register scenes (and so move the registry)
  // Builders may load other scenes; the outer one is put back afterwards so its later objects
  // still land in it.
  Scene* outer = e.buildingScene_;
  e.buildingScene_ = raw;
  e.BeginBuild();
  if (builder) builder(*raw);
  // Restored before EndBuild, because closing the outermost scope releases the waiting Awake and
  // OnEnable hooks, which run after this scene's builder is done.
  e.buildingScene_ = outer;
  e.EndBuild();
  return SceneOperation(state);
}

SceneOperation SceneManager::UnloadScene(std::string_view name) {
  Engine& e = Engine::Current();
  auto state = std::make_shared<SceneOperation::State>();
  Scene* target = nullptr;
  for (auto& s : e.scenes_)
    if (s->name_ == name && !s->unloading_) {
      target = s.get();
      break;
    }
  if (!target) {
    Log::Warning("unload of scene '" + std::string(name) + "', which is not loaded");
    state->done = true;
    return SceneOperation(state);
  }
  if (target->first_) {
    Log::Error("the first scene '" + std::string(name) + "' stays loaded");
    state->done = true;
    state->scene = target;
    return SceneOperation(state);
  }
  target->unloading_ = true;
  // Hides the scene from Find, ForEach and GetSceneByName at once, although its objects last until
  // the frame ends. It still counts in SceneCount until the engine drops it.
  target->loaded_ = false;
  state->scene = target;
  for (GameObject* root : target->roots_) Destroy(root);
  e.pendingUnloads_.push_back({target, state});
  return SceneOperation(state);
}

int SceneManager::SceneCount() { return static_cast<int>(Engine::Current().scenes_.size()); }

Scene* SceneManager::GetSceneAt(int index) {
  auto& scenes = Engine::Current().scenes_;
  if (index < 0 || index >= static_cast<int>(scenes.size())) return nullptr;
  return scenes[static_cast<std::size_t>(index)].get();
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
  for (auto& s : Engine::Current().scenes_)
    if (s->name_ == name && s->loaded_) return s.get();
  return nullptr;
}

// Gives the scene a parentless object created now would join.
Scene* SceneManager::GetActiveScene() { return Engine::Current().DefaultSceneForNewRoots(); }

void SceneManager::SetActiveScene(Scene* scene) { Engine::Current().activeScene_ = scene; }

Scene* SceneManager::PersistentScene() { return Engine::Current().persistent_.get(); }

}  // namespace platform
