#pragma once
// The anchor buttons laid over the editor board: one moving button per cell (the top-left cell of
// a moving section) and one rotating button per possible centre of a rotating section.

#include <array>

#include "editor/map_tool_main_menu_slot_sub_menu_moving.h"
#include "platform/runtime/component.h"
#include "platform/runtime/object.h"
#include "platform/runtime/vec.h"

namespace platform {
class Image;
class RectTransform;
}  // namespace platform

namespace quillon::gw::maptool {

class MapToolMovingButton : public platform::Component {
 public:
  using MovingDirection = MapToolMainMenuSlotSubMenuMoving::MovingDirection;

  int posX = 0;
  int posY = 0;
  bool IsSelected = false;
  int SizeWidth = 0;
  int SizeHeight = 0;
  MovingDirection Direction = MovingDirection::None;
  int Distance = 0;
  // View units of one cell of the board view.
  float cellSize = 50;

  platform::Ref<platform::GameObject> RectTSelectedGroup;
  platform::Ref<platform::Image> SelectedBackPanel;
  platform::Ref<platform::GameObject> RectTDirectionGroup;
  std::array<platform::Ref<platform::Image>, 4> ImageDirection;

  void OnClickButton();
  void Select(MovingDirection direction, int width, int height, int distance);
  void Deselect();

 private:
  std::array<platform::Vec2, 4> arrowSizes_{};
  bool sizesTaken_ = false;
  void TakeArrowSizes();
};

}  // namespace quillon::gw::maptool
