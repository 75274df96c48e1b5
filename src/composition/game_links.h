#pragma once

namespace plumvale {

// Connects the screens and services that reach each other through hooks of their own (the lobby
// and the level-start popup, the level end and the editor, the clear popup's step sale and the
// coin shop's bundle row, the wheels and the reward popup, the lobby and cross-promotion). Run
// once by the first scene; running it again changes nothing.
void InstallGameLinks();

}  // namespace plumvale
