#pragma once

namespace Kestrum::DI {
class LightSceneContext;
}
namespace platform {
class EventSystem;
}

namespace plumvale {

class SceneControlManager;
class UISceneLoading;
class PopupManager;
class UIManager;
class BannerManager;
class UIOverlayEffectManager;
class LocalizingStringManager;

// The managers and panels every first scene carries, made inside its builder: the game's
// context with its installer (first, so everything after it is injected at once), the scene
// controller with its fade panel, the UI input dispatcher, the language tables, the popup stack
// and the interface hub with its celebration overlay and banners (their own templates
// registered first, so a screen's layout of the same name wins).
struct FirstSceneObjects {
  Kestrum::DI::LightSceneContext* context = nullptr;
  SceneControlManager* sceneControl = nullptr;
  UISceneLoading* fade = nullptr;
  platform::EventSystem* eventSystem = nullptr;
  LocalizingStringManager* strings = nullptr;
  PopupManager* popups = nullptr;
  UIManager* hub = nullptr;
  UIOverlayEffectManager* overlayEffects = nullptr;
  BannerManager* banners = nullptr;
};
FirstSceneObjects BuildFirstSceneObjects();

}  // namespace plumvale
