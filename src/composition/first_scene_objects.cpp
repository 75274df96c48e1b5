/*
 * Creates, in one fixed order, the objects that the start scenes share, and returns plain pointers
 * to most of the managers so that the caller can reach them without a search. The managers sit on
 * new root game objects, one component each apart from the context, which shares its object with
 * the installer. The fade panel is assembled by hand, from the canvas down to the image, and then
 * handed to the scene controller. Each call adds a new set of objects, so a scene's builder should
 * run it once.
 */
#include "composition/first_scene_objects.h"

#include "composition/general_installer.h"
#include "core/di/light_scene_context.h"
#include "core/scenes/scene_control_manager.h"
#include "core/scenes/ui_scene_loading.h"
#include "platform/runtime/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "services/crash/log_reporter_to_parse.h"
#include "services/store/iap_manager.h"
#include "ui/banners/banner_manager.h"
#include "ui/localisation/localizing_string_manager.h"
#include "ui/popup_manager.h"
#include "ui/ui_manager.h"
#include "ui/ui_overlay_effect_manager.h"
#include "ui/ui_templates.h"

namespace plumvale {

namespace {
// Stretches the object over its whole parent: the anchors sit on the parent's corners and the zero
// size delta adds no margin, so under a 720 by 1280 parent the rect is 720 by 1280.
platform::RectTransform* FullScreen(platform::GameObject* go) {
  platform::RectTransform* rt = platform::RectOf(go);
  rt->anchorMin = {0.0f, 0.0f};
  rt->anchorMax = {1.0f, 1.0f};
  rt->sizeDelta = {0.0f, 0.0f};
  rt->SetAnchoredPosition({0.0f, 0.0f});
  return rt;
}
}  // namespace

FirstSceneObjects BuildFirstSceneObjects() {
  FirstSceneObjects made;
  platform::GameObject* contextObject = platform::GameObject::Create("SceneContext");
  made.context = contextObject->AddComponent<LightSceneContext>();
  contextObject->AddComponent<GeneralInstaller>();

  platform::GameObject* controlObject = platform::GameObject::Create("SceneControlManager");
  made.sceneControl = controlObject->AddComponent<SceneControlManager>();

  platform::GameObject::Create("LogReporterToParse")->AddComponent<LogReporterToParse>();
  // The store starts with the app, so purchases the last run left uncredited and an owned
  // no-ads reach the player before any shop opens.
  platform::GameObject::Create("IAPManager")->AddComponent<IAPManager>();

  // The fade panel: an overlay canvas above everything, one panel per change effect from 0.
  platform::GameObject* fadeObject = platform::GameObject::Create("UISceneLoading");
  auto* canvas = fadeObject->AddComponent<platform::Canvas>();
  canvas->renderMode = platform::RenderMode::ScreenSpaceOverlay;
  // Overlay canvases draw in rising order, so one that must stay under the fade needs an order
  // below 30000.
  canvas->sortingOrder = 30000;
  auto* scaler = fadeObject->AddComponent<platform::CanvasScaler>();
  scaler->referenceResolution = {720, 1280};
  made.fade = fadeObject->AddComponent<UISceneLoading>();
  platform::GameObject* colourPanel = platform::GameObject::Create("PanelColor", fadeObject);
  FullScreen(colourPanel);
  auto* group = colourPanel->AddComponent<platform::CanvasGroup>();
  // The group's alpha scales that of the image under it, so the opaque black image stays unseen
  // while this is 0.
  group->alpha = 0.0f;
  platform::GameObject* imageObject = platform::GameObject::Create("ImageColorFade", colourPanel);
  FullScreen(imageObject);
  auto* image = imageObject->AddComponent<platform::Image>();
  image->color = {0.0f, 0.0f, 0.0f, 1.0f};
  // The image covers the whole screen, so it must not catch presses meant for the interface below.
  image->raycastTarget = false;
  // The position in this list is the effect's number, so a panel for a further effect goes after
  // this one.
  made.fade->PanelsGroupChangeEffect.emplace_back(group);
  made.fade->ImageColorFade = image;
  made.sceneControl->sceneChangeLoading = made.fade;

  made.eventSystem =
      platform::GameObject::Create("EventSystem")->AddComponent<platform::EventSystem>();

  UiTemplates::RegisterMissing();
  made.strings = &LocalizingStringManager::Instance();
  platform::GameObject* popupObject = platform::GameObject::Create("PopupManager");
  made.popups = popupObject->AddComponent<PopupManager>();
  made.hub = platform::GameObject::Create("UIManager")->AddComponent<UIManager>();
  made.overlayEffects = platform::GameObject::Create("UIOverlayEffectManager")
                            ->AddComponent<UIOverlayEffectManager>();
  made.banners = platform::GameObject::Create("BannerManager")->AddComponent<BannerManager>();
  return made;
}

}  // namespace plumvale
