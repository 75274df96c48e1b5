#pragma once
// The editor scene: its root, and the set-up that lays out the editor screen (top bar, option
// panel, tab bar, the 9 x 9 board view drawn by the game's renderer, message line and debug
// console) and fills the sprite registry.

#include "core/scenes/scene_class.h"

namespace quillon::gw::maptool {

class SceneMapTool : public plumvale::SceneClass {
 protected:
  void Awake() override;
  void Start() override;
};

// The name the editor scene is registered under.
inline constexpr const char* MAP_TOOL_SCENE = "MapTool";

// Builds the editor's objects into the scene being loaded (the scene builder calls it; tests call
// it into their own scene after the managers exist).
void BuildMapToolSceneObjects();

}  // namespace quillon::gw::maptool
