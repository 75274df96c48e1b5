#pragma once

namespace quillon::gw::maptool {

// Registers the editor scene (with the first scene's managers, as the editor is the first scene
// of an editor start) and the game scene a test play opens.
void RegisterMapToolScene();

}  // namespace quillon::gw::maptool
