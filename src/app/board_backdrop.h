#pragma once

namespace plumvale::app {

// The game camera and the background picture that the development starts put behind a board.
void CreateBoardCameraAndBackdrop();

}  // namespace plumvale::app
