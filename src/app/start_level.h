#pragma once

namespace plumvale::app {

// Hands level gid over as the current level (MapData::InstallMain), as the lobby will, and
// registers the board and piece templates every start needs. The level comes from the tables the
// start plays on: with a game server set, those the start fetched from it into the data folder
// (the packed copy of a table the folder lacks), else the packed copies. False (reported once)
// when the level cannot be played.
bool InstallStartLevel(int gid);

}  // namespace plumvale::app
