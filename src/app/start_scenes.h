#pragma once

namespace plumvale::app {

// Registers the first scene (build index 0, rooted in SceneFirstLoad) and the scenes it reaches.
// "Lobby" and "Game" are placeholders that hand over to each other after a moment, so the scene
// flow runs end to end.
void RegisterStartScenes();

// Loads the first scene; its root asks for the lobby.
void LoadFirstScene();

// Scene changes finished so far (for the headless run's summary).
int CompletedSceneChanges();

}  // namespace plumvale::app
