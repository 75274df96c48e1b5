#pragma once

namespace plumvale {

// Connects the signals and delegates through which lower folders reach higher ones: the scene
// controller and the calendar to the popups and the level, the adverts and the no-ads purchase
// to the interface hub, the board and its pieces to the in-game display, the level end to the
// editor. Every start runs it, and every headless app of the tests; running it again connects
// each link afresh.
void InstallGameLinks();

}  // namespace plumvale
