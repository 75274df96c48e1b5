/*
 * Builds the objects the first scene needs in code and returns pointers to their main components.
 * The scene context and its installer share one object, because the context looks for installers
 * on its own object. The scene control is then made and joined to the loading fade, and the popup
 * manager comes last.
 */
#include "core/first_scene_objects.h"

#include "core/general_installer.h"
#include "core/light_scene_context.h"
#include "core/scene_control_manager.h"
#include "core/ui_scene_loading.h"
#include "platform/runtime/game_object.h"
#include "ui/popup_manager.h"

namespace plumvale {

FirstSceneObjects BuildFirstSceneObjects() {
  FirstSceneObjects made;
  platform::GameObject* contextObject = platform::GameObject::Create("SceneContext");
  made.context = contextObject->AddComponent<LightSceneContext>();
  contextObject->AddComponent<GeneralInstaller>();

  platform::GameObject* controlObject = platform::GameObject::Create("SceneControlManager");
  made.sceneControl = controlObject->AddComponent<SceneControlManager>();

  platform::GameObject* fadeObject = platform::GameObject::Create("UISceneLoading");
  made.fade = fadeObject->AddComponent<UISceneLoading>();
  // One panel per change effect from 0: Color.
  platform::GameObject* colourPanel = platform::GameObject::Create("PanelColor", fadeObject);
  made.fade->PanelsGroupChangeEffect.push_back(FadePanelGroup{colourPanel, 0.0f});
  // The fade is linked here because it did not exist yet when the scene control was made.
  made.sceneControl->sceneChangeLoading = made.fade;

  platform::GameObject* popupObject = platform::GameObject::Create("PopupManager");
  made.popups = popupObject->AddComponent<PopupManager>();
  return made;
}

}  // namespace plumvale
