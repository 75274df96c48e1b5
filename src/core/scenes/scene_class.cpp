/*
 * A root registers itself in Awake, and LoadSceneAsync relies on this to detect it.
 */
#include "core/scenes/scene_class.h"

#include "core/scenes/scene_control_manager.h"

namespace plumvale {

platform::Routine SceneClass::OnSceneShow() { co_await platform::NextFrame(); }

void SceneClass::Awake() { SceneControlManager::Instance().CurrentScene = this; }

}  // namespace plumvale
