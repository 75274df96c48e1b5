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

// The managers and panels every first scene carries, made inside its builder: the game's
// context with its installer (first, so everything after it is injected at once), the scene
// controller with its fade panel, the UI input dispatcher and the popup stack.
struct FirstSceneObjects {
  Kestrum::DI::LightSceneContext* context = nullptr;
  SceneControlManager* sceneControl = nullptr;
  UISceneLoading* fade = nullptr;
  platform::EventSystem* eventSystem = nullptr;
  PopupManager* popups = nullptr;
};
FirstSceneObjects BuildFirstSceneObjects();

}  // namespace plumvale
