#pragma once

namespace plumvale::app {

// Development start: the game scene playing the current level
// (InstallPackedLevel) with the mouse (drag or tap-tap to swap).
void RegisterPlayStartScene();
inline constexpr const char* PLAY_START_SCENE = "PlayStart";

// Lets the level play itself through pointer events (for runs without a person at the mouse).
void EnablePlayAutopilot();

// The level loop ended the level (cleared or lost).
bool PlayFinished();

}  // namespace plumvale::app
