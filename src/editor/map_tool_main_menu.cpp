/*
 * Routes the editor's tab toggles to the shared MapToolManager: Awake hides the panels, Start
 * wires the toggles, and OnSelectTab records the chosen tab and hands its panel over.
 */
#include "editor/map_tool_main_menu.h"

#include "editor/map_tool_manager.h"
#include "platform/runtime/game_object.h"
#include "platform/ui/toggle.h"

namespace quillon::gw::maptool {

const char* MapToolMainMenu::MenuName(MenuType type) {
  switch (type) {
    case MenuType::Drop:
      return "Drop";
    case MenuType::Slot:
      return "Slot";
    case MenuType::Direction:
      return "Direction";
    case MenuType::Block:
      return "Block";
    case MenuType::Obstacle:
      return "Obstacle";
    case MenuType::Mode:
      return "Mode";
    case MenuType::Collect:
      return "Collect";
  }
  return "";
}

void MapToolMainMenu::Awake() {
  // Every panel starts hidden; the first tab's toggle opens its own.
  for (auto& panel : tabPanels)
    if (panel) panel->SetActive(false);
}

void MapToolMainMenu::Start() {
  for (int i = 0; i < MENU_COUNT; ++i) {
    if (!tabToggles[i]) continue;
    platform::Ref<MapToolMainMenu> self(this);
    const auto type = static_cast<MenuType>(i);
    tabToggles[i]->onValueChanged.AddListener([self, type](bool on) {
      if (on && self) self->OnSelectTab(type);
    });
  }
  // The listeners must be in place by now, because switching the toggle on selects its tab through
  // them. A toggle that is already on is served by a direct call, which names Drop and so relies
  // on firstOnTabMenu being Drop's toggle.
  if (firstOnTabMenu) {
    if (firstOnTabMenu->isOn())
      OnSelectTab(MenuType::Drop);
    else
      firstOnTabMenu->SetIsOn(true);
  }
}

void MapToolMainMenu::OnSelectTab(MenuType type) {
  CurrentMenuType = type;
  MapToolManager& manager = MapToolManager::Instance();
  // Set before the call below, so the manager holds the new type while it handles the panel.
  manager.SelectedMenuType = type;
  manager.OnSelectMainMenuTab(tabPanels[static_cast<int>(type)].Get());
}

}  // namespace quillon::gw::maptool
