/*
 * Keeps one game context per engine and uses it for components that have no context of their own.
 * A component that asks before that context exists is queued; Awake of the first scene's context
 * claims the role and subscribes the queue to its install.
 */
#include "core/di/light_scene_context.h"

#include <vector>

#include "core/di/injectable_component.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/object.h"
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

void LightSceneContext::Awake() {
  platform::Scene* scene = GetGameObject()->GetScene();
  GameContextState& state = State();
  if (!state.gameContext && scene != nullptr && scene == platform::SceneManager::GetSceneAt(0)) {
    state.gameContext = this;
    // Managers made before the game's context existed wait for it to install.
    std::vector<platform::Ref<InjectableComponent>> waiting = std::move(state.waiting);
    // A moved-from vector has no guaranteed contents, so it is emptied explicitly.
    state.waiting.clear();
    for (auto& component : waiting) {
      if (component) component->WaitForInstall(*this);
    }
  }
  // The base runs last, so queued components are already subscribed if it starts the install.
  platform::SceneContext::Awake();
}

LightSceneContext* LightSceneContext::GameContext() {
  if (platform::Engine::CurrentOrNull() == nullptr) return nullptr;
  return State().gameContext.Get();
}

void LightSceneContext::InjectThroughGameContext(InjectableComponent& component) {
  LightSceneContext* context = GameContext();
  if (context == nullptr) {
    // Held as a Ref, so a component destroyed while queued is skipped when the queue is served.
    State().waiting.emplace_back(&component);
  } else if (context->IsInstalled()) {
    component.InjectNow(*context);
  } else {
    component.WaitForInstall(*context);
  }
}

}  // namespace Kestrum::DI
