#pragma once

namespace plumvale::app {

// Development start until the lobby exists: the game scene playing one level of the packed
// tables with the mouse (drag or tap-tap to swap). False (with a log line) when the level cannot
// be read.
bool RegisterPlayStartScene(int gid);
inline constexpr const char* PLAY_START_SCENE = "PlayStart";

// Lets the level play itself through pointer events (for runs without a person at the mouse).
void EnablePlayAutopilot();

}  // namespace plumvale::app
