#pragma once

#include <deque>
#include <functional>
#include <map>

#include "core/di/scene_singleton.h"
#include "core/scenes/scene_class.h"
#include "core/scenes/scene_type.h"
#include "core/scenes/ui_scene_loading.h"
#include "platform/routine/routine.h"
#include "platform/runtime/object.h"
#include "platform/runtime/vec.h"
#include "platform/signal/signal.h"
#include "platform/ui/event_system.h"

namespace plumvale {

// The scene controller for the whole run, in the first scene. Every change of scene goes
// through LoadScene: input off, old scene hidden behind the fade and unloaded (or kept
// deactivated), new scene loaded and shown, fade back, input on.
class SceneControlManager : public SceneSingleton<SceneControlManager> {
 public:
  platform::Ref<SceneClass> CurrentScene;
  SceneType CurrentSceneType = SceneType::None;
  // Roots of the scenes that are loaded or kept deactivated.
  std::map<SceneType, platform::Ref<SceneClass>> dicAllSceneClass;
  bool isLoadGamePool = false;
  bool IsLoadingScene = false;
  // The input dispatcher this controller switched off and must switch on again.
  platform::Ref<platform::EventSystem> MainEventSystem;
  platform::Ref<SceneClass> OldScene;
  SceneType OldSceneType = SceneType::None;
  platform::Ref<UISceneLoading> sceneChangeLoading;

  // Begins a change of scene and returns at once. A change to the type in front is ignored. A
  // request that arrives while a change (or reload) runs waits for it to end, then runs.
  void LoadScene(SceneType newSceneType, SceneChangeEffect sceneChangeEffect,
                 platform::Color fadeColor);
  // Fades to black, removes the game scene, loads it again and fades back; returns at once.
  void ReloadGameScene();
  platform::Routine RemoveCurrentScene();
  platform::Routine RemoveCurrentSceneAsync();
  // The level editor's root, when the editor is the first scene to start.
  void SetFirstMapToolSet(SceneClass* mapToolSceneClass);

  // What the controller tells the screens above it; the composition root connects them.
  // A scene is about to change or the game scene to reload: the open popups close.
  static inline platform::Signal<void()> onSceneChangeStart;
  // A first-time player who comes from the title skips the lobby: level 1 is announced as
  // started before the game scene loads.
  static inline platform::Signal<void()> onFirstLevelShortcut;

  // Whether a change, reload or queued request is under way (IsLoadingScene is the flag callers
  // test).
  bool IsChangeRunning() const { return changeRunning_; }

 private:
  struct Request {
    bool reload = false;
    SceneType type = SceneType::None;
    SceneChangeEffect effect = SceneChangeEffect::None;
    platform::Color color{0, 0, 0, 0};
  };

  void BeginRequest(const Request& request);
  void ChangeEnded();
  void SwitchInputOff();
  platform::Routine RunChange(SceneType newSceneType, SceneChangeEffect effect,
                              platform::Color fadeColor);
  platform::Routine LoadSceneAsync(SceneType newSceneType, SceneChangeEffect sceneChangeEffect,
                                   platform::Color fadeColor);
  platform::Routine ReloadGameSceneAsync();
  // Roots that are never loaded by name must stay cached whatever their flag says.
  static bool KeepsRoot(const SceneClass& root, SceneType type);

  std::deque<Request> pending_;
  bool changeRunning_ = false;
};

}  // namespace plumvale
