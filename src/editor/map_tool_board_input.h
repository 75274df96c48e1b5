#pragma once
// The pointer on the editor's board: a press on a cell, and the pointer entering a cell while
// pressed, reach the painting handler with the cell object and the button (0 left, 1 right).
// Presses that land on an interface object above the board are the interface's.

#include "platform/runtime/component.h"

namespace quillon::gw::maptool {

class MapToolManager;

class MapToolBoardInput : public platform::Component {
 protected:
  void Start() override;
  void Update() override;

 private:
  static void PaintUnderPointer(MapToolManager& manager, int button);
};

}  // namespace quillon::gw::maptool
