#pragma once
// A centre of a rotating section over the editor board: on a cell for odd sizes, on a grid
// corner for even sizes.

#include <array>
#include <memory>

#include "platform/runtime/component.h"
#include "platform/runtime/object.h"

namespace platform {
class Image;
class Sprite;
}  // namespace platform

namespace quillon::gw::maptool {

class MapToolRotationButton : public platform::Component {
 public:
  enum class ButtonPositionType { Cell = 0, Grid = 1 };

  ButtonPositionType positionType = ButtonPositionType::Cell;
  int posX = 0;
  int posY = 0;
  bool IsSelected = false;
  int SizeWidth = 0;
  int SizeHeight = 0;
  bool IsClockwise = true;
  float cellSize = 50;

  platform::Ref<platform::GameObject> RectTSelectedGroup;
  platform::Ref<platform::Image> ImageRotation;
  // Clockwise first, then counter-clockwise.
  std::array<std::shared_ptr<platform::Sprite>, 2> SpriteRotation;

  void OnClickButton();
  void Select(int size, bool clockwise);
  void Deselect();
};

}  // namespace quillon::gw::maptool
