#pragma once
// Scene set-up of the Drop, Mode and Collect tabs and of the moving and rotating section
// overlays with their sub-menus.

#include <array>

#include "editor/map_tool_main_menu.h"

namespace platform {
class GameObject;
}

namespace quillon::gw::maptool {

class MapToolManager;

// `canvas` is the editor's overlay canvas, `boardCentre` and `cell` the board view's centre and
// cell size in canvas units; `tabPanels` the tab bar's panels by MenuType.
void BuildMapToolPanels(
    MapToolManager& manager, platform::GameObject* canvas, float boardCentreY, float cell,
    const std::array<platform::GameObject*, MapToolMainMenu::MENU_COUNT>& tabPanels);

}  // namespace quillon::gw::maptool
