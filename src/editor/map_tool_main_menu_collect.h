#pragma once
// The Collect tab: the level's up to four collect goals, each with its key and count, a list of
// goal keys to choose from and a count taken from the board.

#include <array>
#include <string>

#include "editor/map_tool_main_menu.h"
#include "platform/runtime/component.h"
#include "platform/runtime/object.h"

namespace platform {
class Button;
class GameObject;
class Image;
class InputField;
class Toggle;
}  // namespace platform

namespace quillon::gw::maptool {

class MapToolTopMenu;

class MapToolMainMenuCollect : public platform::Component {
 public:
  static constexpr int GOAL_COUNT = 4;

  std::array<platform::Ref<platform::Toggle>, GOAL_COUNT> ToggleCollectBlocks;
  std::array<platform::Ref<platform::Image>, GOAL_COUNT> ImageBlocks;
  std::array<platform::Ref<platform::InputField>, GOAL_COUNT> InputCollectCount;
  // Key buttons named by their goal keys ("RB" the rescue figure, "X" no goal).
  platform::Ref<platform::GameObject> ObjListSelectCollectBlock;
  platform::Ref<platform::GameObject> ObjListSelectRescueBear;
  platform::Ref<MapToolTopMenu> topMenu;
  MapToolMainMenu::MenuType menuType = MapToolMainMenu::MenuType::Collect;
  int selectedBlockIndex = -1;

  void Refresh();
  void Reset();
  void OnChangedToggleBlocks(int index);
  void OnPressSelectBlock(platform::Button* button);
  void OnChangedInputText(int index);
  void OnPressControlCountButton(const std::string& name);
  void OnPressCollectAutoSet(int index);

 protected:
  void Start() override;

 private:
  void ShowRescueFigures(bool on);
  void HideLists();
  void PaintToggle(int index, bool selected);
};

}  // namespace quillon::gw::maptool
