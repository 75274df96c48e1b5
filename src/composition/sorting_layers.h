#pragma once

namespace plumvale {

// The game's drawing layers, back to front: "Background" (scene backdrops), "Default" (every
// renderer that names no layer: the board's slots, chips and blockers), "Board" and "Chip" (the
// showcase board's frame, tiles, chips and walls), "GameEffect" (effects drawn above the board,
// the rotating board) and "UI" (canvases drawn by a camera). Run once at start-up, before any
// scene is built.
void RegisterSortingLayers();

}  // namespace plumvale
