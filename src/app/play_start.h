#pragma once

#include <optional>

#include "play/self_play_result.h"

namespace plumvale::app {

// Development start: the game scene playing the current level
// (InstallStartLevel) with the mouse (drag or tap-tap to swap).
void RegisterPlayStartScene();
inline constexpr const char* PLAY_START_SCENE = "PlayStart";

// Lets the level play itself through pointer events (for runs without a person at the mouse).
void EnablePlayAutopilot();

// The self-played level is over: won and on to the next level's start popup, or lost and given
// up on the game-over popup.
bool PlayFinished();

// The level as it stood when its result popup was left (the game scene may be gone since), else
// as the level controller holds it now, else the installed level not yet begun (playing, with all
// its moves); nothing without a level.
std::optional<SelfPlayResult> PlayResult(int gid, long frames);

}  // namespace plumvale::app
