#pragma once

namespace plumvale::app {

// Development start: a scene that builds the current level's board
// (InstallStartLevel), filled and settling; a click on a special chip sets it off.
void RegisterBoardStartScene();
inline constexpr const char* BOARD_START_SCENE = "BoardStart";

// Whether the board of the current level was built.
bool BoardStartBuilt();

}  // namespace plumvale::app
