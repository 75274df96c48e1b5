/*
 * Runs scene changes one at a time: LoadScene and ReloadGameScene start a routine, or queue the
 * request while one runs, and ChangeEnded starts the next in order. LoadSceneAsync does the
 * loading for both, and its caller must first set OldScene and OldSceneType to what is being left.
 * A new scene counts as entered once its root has put itself in CurrentScene. Roots are cached by
 * type, so a deactivated one is switched back on instead of loaded again.
 */
#include "core/scenes/scene_control_manager.h"

#include <string>

#include "core/debug/debug.h"
#include "core/profile/player_data_manager.h"
#include "level/map_data.h"
#include "platform/audio/sound_manager.h"
#include "platform/routine/routine_runner.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/scene.h"

namespace plumvale {

namespace {
bool IsClearColour(const platform::Color& c) {
  return c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a < 1e-10f;
}
}  // namespace

bool SceneControlManager::KeepsRoot(const SceneClass& root, SceneType type) {
  return root.DontDestroyAtSceneChange || type == SceneType::MapTool ||
         type == SceneType::LevelTestTool;
}

void SceneControlManager::LoadScene(SceneType newSceneType, SceneChangeEffect sceneChangeEffect,
                                    platform::Color fadeColor) {
  Request request{false, newSceneType, sceneChangeEffect, fadeColor};
  if (changeRunning_) {
    pending_.push_back(request);
    return;
  }
  BeginRequest(request);
}

void SceneControlManager::ReloadGameScene() {
  Request request;
  request.reload = true;
  if (changeRunning_) {
    pending_.push_back(request);
    return;
  }
  BeginRequest(request);
}

void SceneControlManager::SwitchInputOff() {
  platform::EventSystem* dispatcher = platform::EventSystem::current();
  if (dispatcher != nullptr) {
    // When current() gives null, the earlier dispatcher stays remembered, so a change that starts
    // with input already off can still switch it on at its end.
    MainEventSystem = dispatcher;
    dispatcher->SetEnabled(false);
  }
}

void SceneControlManager::BeginRequest(const Request& request) {
  if (request.reload) {
    changeRunning_ = true;
    StartRoutine(ReloadGameSceneAsync());
    return;
  }
  // Judged when the request's turn comes, not when it was made: of two Game requests made in the
  // lobby, the second waits, then finds Game current and is dropped.
  if (request.type == CurrentSceneType) {
    ChangeEnded();  // ignored; a queued request behind it may run
    return;
  }
  SwitchInputOff();
  OldScene = CurrentScene;
  OldSceneType = CurrentSceneType;
  changeRunning_ = true;
  StartRoutine(RunChange(request.type, request.effect, request.color));
}

void SceneControlManager::ChangeEnded() {
  changeRunning_ = false;
  if (pending_.empty()) return;
  // Copied and popped before BeginRequest, which comes back here when it ignores a request and
  // must then see the next one.
  Request next = pending_.front();
  pending_.pop_front();
  BeginRequest(next);
}

platform::Routine SceneControlManager::RunChange(SceneType newSceneType, SceneChangeEffect effect,
                                                 platform::Color fadeColor) {
  // ChangeEnded is called here and not in LoadSceneAsync, so the early return there still reaches
  // it and a reload can fade back before the queue moves on.
  co_await LoadSceneAsync(newSceneType, effect, fadeColor);
  ChangeEnded();
}

platform::Routine SceneControlManager::LoadSceneAsync(SceneType newSceneType,
                                                      SceneChangeEffect sceneChangeEffect,
                                                      platform::Color fadeColor) {
  IsLoadingScene = true;

  if (CurrentSceneType != SceneType::FirstLoad) {
    onSceneChangeStart();
    // A fully clear colour would hide nothing, so (0,0,0,0) becomes opaque black, (0,0,0,1).
    if (IsClearColour(fadeColor)) fadeColor.a = 1.0f;
    if (sceneChangeEffect == SceneChangeEffect::None) {
      if (OldScene) OldScene->OnSceneHideStart();
    } else if (sceneChangeEffect == SceneChangeEffect::Color) {
      if (sceneChangeLoading) {
        co_await sceneChangeLoading->FadeIn(newSceneType, sceneChangeEffect, nullptr, fadeColor);
        while (sceneChangeLoading &&
               sceneChangeLoading->CurFadeState == UISceneLoading::FadeState::FadeIn) {
          co_await platform::NextFrame();
        }
      }
      if (OldScene) OldScene->OnSceneHideStart();
    }
  }

  // The level's routines run on the second scheduler; none may outlive the game scene.
  if (CurrentSceneType == SceneType::Game) platform::RoutineRunner::StopAll();

  if (OldScene && OldSceneType != SceneType::FirstLoad) {
    OldScene->OnSceneHideEnd();
    // OnSceneHideEnd may have destroyed the root, hence the second test. A kept root stays in
    // dicAllSceneClass, where the next change to its type finds it.
    if (OldScene && !KeepsRoot(*OldScene, OldSceneType)) {
      dicAllSceneClass.erase(OldSceneType);
      co_await platform::SceneManager::UnloadScene(SceneTypeName(OldSceneType));
      OldScene.Reset();
    } else if (OldScene) {
      OldScene->GetGameObject()->SetActive(false);
    }
  }

  platform::SceneManager::ReclaimMemory();

  // Remembered so that a root already current before the load is not mistaken for one the load
  // registered.
  SceneClass* before = CurrentScene.Get();
  bool entered = false;
  auto cached = dicAllSceneClass.find(newSceneType);
  if (cached != dicAllSceneClass.end() && !cached->second) {
    dicAllSceneClass.erase(cached);  // its scene went away behind our back
    cached = dicAllSceneClass.end();
  }
  if (cached != dicAllSceneClass.end()) {
    CurrentScene = cached->second;
    CurrentSceneType = newSceneType;
    CurrentScene->GetGameObject()->SetActive(true);
    entered = true;
  } else {
    switch (newSceneType) {
      case SceneType::Title:
        (void)platform::SceneManager::LoadSceneAdditive(1);
        break;
      case SceneType::Game:
        // GamePool has no SceneType, so the unloads by type name leave it alone and later games,
        // reloads included, reuse it.
        if (!isLoadGamePool) {
          co_await platform::SceneManager::LoadSceneAdditive("GamePool");
          isLoadGamePool = true;
        }
        co_await platform::SceneManager::LoadSceneAdditive("Game");
        break;
      case SceneType::Lobby:
        platform::SoundManager::Instance().StopAllSFX();
        co_await platform::SceneManager::LoadSceneAdditive("Lobby");
        break;
      default:
        break;  // only ever re-entered from the cache
    }
    // A new root registers itself while its scene loads.
    entered = CurrentScene && CurrentScene.Get() != before;
  }

  if (entered) {
    if (dicAllSceneClass.find(newSceneType) == dicAllSceneClass.end())
      dicAllSceneClass[newSceneType] = CurrentScene;
    // Set only on success: after a load that registered no root the old type stays, so asking for
    // the same scene again is not ignored.
    CurrentSceneType = newSceneType;

    if (newSceneType == SceneType::Lobby && OldSceneType == SceneType::Title &&
        PlayerDataManager::Instance().CurrentLevelNo == 1) {
      // A first-time player skips the lobby: level 1 becomes the current level and starts.
      MapData::InstallMain(std::make_shared<MapData>(1));
      onFirstLevelShortcut();
      // The game change that follows does the finish: input stays off until then.
      LoadScene(SceneType::Game, SceneChangeEffect::Color, platform::Color{0, 0, 0, 0});
      // LoadScene only queued the game, since changeRunning_ is still true; returning lets
      // RunChange call ChangeEnded, which starts it. IsLoadingScene stays true in between, and the
      // lobby's OnSceneShow is not run.
      co_return;
    }
    // Requests made inside OnSceneShow are queued behind this change, so an override that waited
    // for such a request to finish would never return.
    platform::Ref<SceneClass> shown = CurrentScene;
    co_await shown->OnSceneShow();
  } else {
    Debug::LogWarningFormat("SceneControlManager: scene {0} registered no root",
                            SceneTypeName(newSceneType));
  }

  // A reload passes None, so the panel stays up here and ReloadGameSceneAsync fades it out itself.
  if (sceneChangeEffect != SceneChangeEffect::None && sceneChangeLoading) {
    sceneChangeLoading->FadeOut(nullptr);
    while (sceneChangeLoading &&
           sceneChangeLoading->CurFadeState == UISceneLoading::FadeState::FadeOut) {
      co_await platform::NextFrame();
    }
  }
  if (MainEventSystem) MainEventSystem->SetEnabled(true);
  IsLoadingScene = false;
}

platform::Routine SceneControlManager::ReloadGameSceneAsync() {
  SwitchInputOff();
  onSceneChangeStart();
  if (sceneChangeLoading) {
    co_await sceneChangeLoading->FadeIn(SceneType::Game, SceneChangeEffect::Color, nullptr,
                                        platform::Color{0, 0, 0, 1});
    while (sceneChangeLoading &&
           sceneChangeLoading->CurFadeState == UISceneLoading::FadeState::FadeIn) {
      co_await platform::NextFrame();
    }
  }
  // This steps back to the scene before the game, so LoadSceneAsync sees a change into Game. If
  // that was an unloaded lobby, OldScene is empty and OldSceneType is Lobby, leaving nothing to
  // hide.
  co_await RemoveCurrentScene();
  OldScene = CurrentScene;
  OldSceneType = CurrentSceneType;
  co_await LoadSceneAsync(SceneType::Game, SceneChangeEffect::None, platform::Color{0, 0, 0, 0});
  if (sceneChangeLoading) {
    sceneChangeLoading->FadeOut(nullptr);
    while (sceneChangeLoading &&
           sceneChangeLoading->CurFadeState == UISceneLoading::FadeState::FadeOut) {
      co_await platform::NextFrame();
    }
  }
  ChangeEnded();
}

platform::Routine SceneControlManager::RemoveCurrentScene() {
  if (CurrentScene) {
    CurrentScene->OnSceneHideStart();
    if (CurrentScene) CurrentScene->OnSceneHideEnd();
  }
  // Must come before the type is stepped back below: LoadSceneAsync makes the same test on
  // CurrentSceneType and would no longer see Game.
  if (CurrentSceneType == SceneType::Game) platform::RoutineRunner::StopAll();
  if (CurrentScene && KeepsRoot(*CurrentScene, CurrentSceneType)) {
    CurrentScene->GetGameObject()->SetActive(false);
  } else {
    dicAllSceneClass.erase(CurrentSceneType);
    if (CurrentScene) {
      co_await platform::SceneManager::UnloadScene(SceneTypeName(CurrentSceneType));
      CurrentScene.Reset();
    }
  }
  CurrentScene = OldScene;
  CurrentSceneType = OldSceneType;
}

platform::Routine SceneControlManager::RemoveCurrentSceneAsync() {
  if (CurrentScene) co_await platform::SceneManager::UnloadScene(SceneTypeName(CurrentSceneType));
  CurrentScene.Reset();
}

void SceneControlManager::SetFirstMapToolSet(SceneClass* mapToolSceneClass) {
  if (mapToolSceneClass == nullptr) return;
  // The editor's scene is never loaded by name: leaving it must keep it.
  mapToolSceneClass->DontDestroyAtSceneChange = true;
  // LoadSceneAsync has no load case for MapTool, so this entry is what a later change back to the
  // editor depends on.
  dicAllSceneClass[SceneType::MapTool] = mapToolSceneClass;
  CurrentScene = mapToolSceneClass;
  CurrentSceneType = SceneType::MapTool;
}

}  // namespace plumvale
