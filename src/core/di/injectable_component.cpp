/*
 * Finds the scene context that will inject a component, then either injects at once or subscribes
 * to the context's post-install event. Both routes end in InjectNow, which runs the injection and
 * then OnInitialized. Destroying the component drops a subscription that is still pending.
 */
#include "core/di/injectable_component.h"

#include "core/di/light_scene_context.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/scene.h"

namespace Kestrum::DI {

void InjectableComponent::Awake() {
  platform::GameObject* self = GetGameObject();
  platform::Scene* scene = self != nullptr ? self->GetScene() : nullptr;
  if (scene == nullptr) return;
  for (platform::GameObject* root : scene->GetRootGameObjects()) {
    if (root == nullptr) continue;
    LightSceneContext* context = root->GetComponent<LightSceneContext>();
    if (context == nullptr) continue;
    if (context->IsInstalled()) {
      InjectNow(*context);
    } else {
      WaitForInstall(*context);
    }
    return;  // only the first context counts
  }
  // Objects outside every scene (managers made on first use) are served by the game's context.
  if (scene == platform::SceneManager::PersistentScene())
    LightSceneContext::InjectThroughGameContext(*this);
}

void InjectableComponent::WaitForInstall(LightSceneContext& sceneContext) {
  platform::Ref<LightSceneContext> ctx(&sceneContext);
  platform::Ref<InjectableComponent> me(this);
  // The callback holds Refs and tests both, so it does nothing if the component or the context has
  // gone by the time it runs.
  sceneContextReadyCallback = [ctx, me] {
    if (me && ctx) me->OnSceneContextReady(*ctx);
  };
  pendingContext_ = &sceneContext;
  callbackId_ = sceneContext.OnPostInstall().Subscribe(sceneContextReadyCallback);
}

void InjectableComponent::OnSceneContextReady(LightSceneContext& sceneContext) {
  if (callbackId_ != 0) sceneContext.OnPostInstall().Unsubscribe(callbackId_);
  callbackId_ = 0;
  sceneContextReadyCallback = nullptr;
  pendingContext_.Reset();
  InjectNow(sceneContext);
}

void InjectableComponent::InjectNow(LightSceneContext& sceneContext) {
  if (injected_) return;  // injected exactly once
  // Set before injecting, so a nested call made from Inject or OnInitialized returns at the check
  // above.
  injected_ = true;
  sceneContext.Container().Inject(*this);
  OnInitialized();
}

void InjectableComponent::OnDestroy() {
  // A zero id means nothing is subscribed; the context is tested too because it may be destroyed
  // before this component.
  if (callbackId_ != 0 && pendingContext_)
    pendingContext_->OnPostInstall().Unsubscribe(callbackId_);
  callbackId_ = 0;
  sceneContextReadyCallback = nullptr;
}

}  // namespace Kestrum::DI
