#pragma once

namespace plumvale::app {

// Hands level gid of the packed tables over as the current level (MapData::InstallMain), as the
// lobby will, and registers the board and piece templates every start needs. False (reported
// once) when the level cannot be played.
bool InstallPackedLevel(int gid);

}  // namespace plumvale::app
