#pragma once

namespace plumvale::app {

// Registers the first scene (build index 0, rooted in SceneFirstLoad) and the scenes it reaches:
// the lobby, and "Game", the level the lobby or the level-start popup installed, played on the
// board's camera and backdrop.
void RegisterStartScenes();

// Loads the first scene; its root asks for the lobby.
void LoadFirstScene();

// Scene changes finished so far (for the headless run's summary).
int CompletedSceneChanges();

}  // namespace plumvale::app
