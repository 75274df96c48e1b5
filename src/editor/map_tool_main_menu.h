#pragma once
// The editor's tab bar: one toggle per tab (Drop, Slot, Direction, Block, Obstacle, Mode,
// Collect), each showing its panel. The palettes and parameter panels live in those panels.

#include <array>
#include <string>

#include "platform/runtime/component.h"
#include "platform/runtime/object.h"

namespace platform {
class GameObject;
class Toggle;
}  // namespace platform

namespace quillon::gw::maptool {

class MapToolMainMenu : public platform::Component {
 public:
  enum class MenuType {
    Drop = 0,
    Slot = 1,
    Direction = 2,
    Block = 3,
    Obstacle = 4,
    Mode = 5,
    Collect = 6
  };
  static constexpr int MENU_COUNT = 7;
  static const char* MenuName(MenuType type);

  // The toggle of the tab shown first.
  platform::Ref<platform::Toggle> firstOnTabMenu;
  MenuType CurrentMenuType = MenuType::Drop;
  // Each tab's toggle and panel, by MenuType.
  std::array<platform::Ref<platform::Toggle>, MENU_COUNT> tabToggles;
  std::array<platform::Ref<platform::GameObject>, MENU_COUNT> tabPanels;

  // A tab's toggle switched on: its panel becomes the visible one.
  void OnSelectTab(MenuType type);

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace quillon::gw::maptool
