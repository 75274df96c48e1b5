#pragma once

#include "core/scenes/scene_class.h"
#include "platform/routine/routine.h"
#include "platform/runtime/object.h"

namespace platform {
class GameObject;
}

namespace plumvale {

// Root of the game scene: when the scene is shown it makes the playing pool and starts the level
// from the current level record; when it is left it removes the board and empties the pools.
class SceneGame : public SceneClass {
 public:
  // Name of the playing-pool template instantiated when the scene is shown.
  static constexpr const char* PoolGamePlayingTemplate = "PoolGamePlaying";

  platform::Ref<platform::GameObject> ObjPoolGamePlaying;
  platform::Ref<platform::GameObject> ObjPoolGameCharacterEffectGretel;
  platform::Ref<platform::GameObject> ObjPoolGameCharacterEffectWitch;

  platform::Routine OnSceneShow() override;
  void OnSceneHideStart() override;
  void OnSceneHideEnd() override;

  // Builds the objects of the game scene: pools, level controller, board, input, swap
  // animation, score table, in-game display, this root and, unless the caller has its own, a
  // camera.
  static void Populate(bool withCamera = true);
  // Templates the level controller spawns itself: the full-screen texts (five moves left,
  // shuffle, finale).
  static void RegisterTemplates();
  // Registers the scene "Game" with Populate as its builder.
  static void RegisterScene();

  // A test play from the level editor: a main camera laid out for the editor's wide screen
  // draws the board at this many pixels per metre.
  static constexpr int EDITOR_TARGET_WIDTH = 1900;
  static constexpr int EDITOR_TARGET_HEIGHT = 900;
  static constexpr float EDITOR_PIXELS_PER_METER = 0.7f;
  static void ApplyEditorCameraStep();
};

}  // namespace plumvale
