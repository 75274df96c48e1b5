#pragma once

namespace plumvale::app {

// A scene of our own that shows the presentation layer at work: a 9 x 9 board of every chip and
// special, walls, sparkles, labels in several scripts and a button that answers the mouse.
// It is what the app opens until the game's first scene is wired in.
void RegisterShowcaseScene();
inline constexpr const char* SHOWCASE_SCENE = "Showcase";

}  // namespace plumvale::app
