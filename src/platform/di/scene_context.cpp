/*
 * Fills the scene's container by running the Installer components on the same object, then tells
 * the post-install subscribers.
 */
#include "platform/di/scene_context.h"

#include "platform/runtime/game_object.h"
#include "platform/runtime/log.h"
#include "platform/runtime/scene.h"

namespace platform {

void SceneContext::Awake() {
  if (autoInstall) Install();
}

void SceneContext::Install() {
  // installing_ keeps an installer that calls Install() from starting a second pass.
  if (installed_ || installing_) return;
  installing_ = true;
  for (Installer* installer : GetGameObject()->GetComponents<Installer>())
    installer->InstallBindings(container_);
  // Both flags are settled before Invoke, so callbacks see IsInstalled() as true.
  installing_ = false;
  installed_ = true;
  postInstall_.Invoke();
}

SceneContext* SceneContext::ForScene(Scene* scene) {
  if (!scene) return nullptr;
  for (GameObject* root : scene->GetRootGameObjects())
    if (auto* ctx = root->GetComponent<SceneContext>()) return ctx;
  return nullptr;
}

}  // namespace platform
