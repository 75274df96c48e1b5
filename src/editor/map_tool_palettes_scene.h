#pragma once
// The palettes of the editor's tabs, the generator panels and the layer toggles, built into the
// tab panels of the editor scene.

namespace platform {
class GameObject;
}

namespace quillon::gw::maptool {

class MapToolManager;
class MapToolMainMenu;

void BuildMapToolPalettes(MapToolManager& manager, MapToolMainMenu& mainMenu,
                          platform::GameObject* canvas);

}  // namespace quillon::gw::maptool
