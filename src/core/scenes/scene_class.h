#pragma once

#include "platform/routine/routine.h"
#include "platform/runtime/component.h"

namespace plumvale {

// Base of every scene's root object. The scene controller talks to a scene only through it.
class SceneClass : public platform::Component {
 public:
  // Leaving the scene only deactivates this root and keeps it cached for a later return.
  bool DontDestroyAtSceneChange = false;

  // Run by the controller once the scene is current; the change waits for it. The base waits a
  // frame.
  virtual platform::Routine OnSceneShow();
  // The scene starts to be left.
  virtual void OnSceneHideStart() {}
  // Just before the scene is unloaded or deactivated.
  virtual void OnSceneHideEnd() {}

 protected:
  // Makes this root the controller's current scene.
  void Awake() override;
};

}  // namespace plumvale
