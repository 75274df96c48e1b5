/*
 * Runs the scene container: installers fill it with bindings, and services are then resolved by
 * type on request. The first context to wake in scene 0 becomes the game's context, kept in
 * per-engine state, and picks up components that asked for injection before it existed. A
 * component is injected at once if the container is built; otherwise it waits for the post-install
 * callbacks that Install raises.
 */
#include "core/light_scene_context.h"

#include <algorithm>

#include "core/debug/debug.h"
#include "core/injectable_component.h"
#include "core/mono_installer.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/scene.h"

namespace Kestrum::DI {

namespace {
// Per engine: the game's context and the components waiting for one.
struct GameContextState {
  platform::Ref<LightSceneContext> gameContext;
  std::vector<platform::Ref<InjectableComponent>> waiting;
};
GameContextState& State() { return platform::Engine::Current().Service<GameContextState>(); }
}  // namespace

// Ids start at 1, so 0 can stand for no callback. Register before the install: Install runs its
// callbacks once, so one added to a built container is not called.
int LightSceneContext::AddPostInstallCallback(std::function<void()> callback) {
  const int id = nextCallbackId_++;
  postInstall_.emplace_back(id, std::move(callback));
  return id;
}

void LightSceneContext::RemovePostInstallCallback(int id) {
  std::erase_if(postInstall_, [id](const auto& entry) { return entry.first == id; });
}

void LightSceneContext::Awake() {
  platform::GameObject* go = GetGameObject();
  platform::Scene* scene = go->GetScene();
  GameContextState& state = State();
  if (!state.gameContext && scene != nullptr && platform::SceneManager::SceneCount() > 0 &&
      scene == platform::SceneManager::GetSceneAt(0)) {
    state.gameContext = this;
    // Managers made before the game's context existed wait for it.
    std::vector<platform::Ref<InjectableComponent>> waiting = std::move(state.waiting);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    state.waiting.clear();
    for (auto& component : waiting) {
      // If this container is not built yet, the component registers a callback here and the
      // Install below serves it.
      if (component) InjectThroughGameContext(*component);
    }
  }
  if (autoInstall) Install();
}

void LightSceneContext::OnDestroy() { postInstall_.clear(); }

void LightSceneContext::Install() {
  // Makes a second call do nothing, and also a call made by an installer while it is being run.
  if (built_ || installing_) return;
  installing_ = true;
  for (MonoInstaller* installer : GetGameObject()->GetComponents<MonoInstaller>()) {
    installer->Container = this;
    installer->InstallBindings();
    installer->Container = nullptr;
  }
  installing_ = false;
  // Set before the callbacks run, so a component created by one of them is injected at once
  // instead of registering on a list that is already copied.
  built_ = true;
  // Callbacks remove themselves as they run; work on a copy.
  auto callbacks = postInstall_;
  for (auto& [id, callback] : callbacks) {
    if (callback) callback();
  }
}

void LightSceneContext::Inject(InjectableComponent& component) { component.InjectDependencies(*this); }

void* LightSceneContext::ResolveRaw(std::type_index type) {
  auto it = bindings_.find(type);
  if (it == bindings_.end()) {
    Debug::LogErrorFormat("LightSceneContext: nothing is bound for {0}", type.name());
    return nullptr;
  }
  // References to unordered_map elements survive rehashing, so a factory may add other bindings
  // while this one is in use.
  Binding& b = it->second;
  // The factory's result is kept for later requests; a factory that returned null is run again
  // next time.
  if (b.instance == nullptr) {
    if (b.lazy) {
      b.instance = b.lazy();
    } else if (b.self) {
      b.instance = b.self();
    }
  }
  return b.instance;
}

LightSceneContext* LightSceneContext::GameContext() {
  platform::Engine* engine = platform::Engine::CurrentOrNull();
  if (engine == nullptr) return nullptr;
  return State().gameContext.Get();
}

void LightSceneContext::InjectThroughGameContext(InjectableComponent& component) {
  LightSceneContext* context = GameContext();
  if (context == nullptr) {
    State().waiting.emplace_back(&component);
    return;
  }
  if (context->IsBuilt()) {
    component.InjectNow(*context);
    return;
  }
  component.WaitForInstall(*context);
}

}  // namespace Kestrum::DI
