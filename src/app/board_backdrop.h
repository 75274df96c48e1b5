#pragma once

namespace plumvale::app {

// The game camera and the background picture that the development starts put behind a board,
// until the game scene's own display exists.
void CreateBoardCameraAndBackdrop();

}  // namespace plumvale::app
