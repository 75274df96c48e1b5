#pragma once

namespace plumvale::app {

// Registers the first scene (build index 0, rooted in SceneFirstLoad) and the scenes it reaches:
// the lobby, and the game scene with the board's camera and backdrop.
void RegisterStartScenes();

// The lobby, where every way out of a level leads that was not started from the editor.
void RegisterLobbyScene();

// "Game" with its pool scene: the level the lobby or a level-start popup installed. withCamera:
// the scene brings the board's camera and backdrop; a start that keeps its own for the whole run
// passes false.
void RegisterGameScene(bool withCamera);

// Loads the first scene; its root asks for the lobby.
void LoadFirstScene();

// Lobbies shown so far (for the headless run's summary).
int CompletedSceneChanges();

}  // namespace plumvale::app
