// MapToolManager: the rebuild of the board view from the current sub-board.
#include <cstdio>

#include "editor/map_tool_generator_menu.h"
#include "editor/map_tool_main_menu_drop.h"
#include "editor/map_tool_main_menu_mode.h"
#include "editor/map_tool_manager.h"
#include "level/map_board_data.h"
#include "level/rescue_ginger_man_size.h"
#include "platform/runtime/game_object.h"
#include "platform/ui/toggle.h"

namespace quillon::gw::maptool {

using plumvale::MapBoardData;
using plumvale::MapData;

// Blanks the cell models, lists and panels, then fills them again from the current sub-board. The
// clearing also happens without a level record, which leaves an empty view.
void MapToolManager::ResetCurrentBoardData() {
  // The keep-show count belongs to the whole level, not to a sub-board.
  if (menuMode && MapData::main)
    menuMode->SetBringDownKeepShowObject(MapData::main->keepShowBringDownObjectCount);
  for (auto& slot : SlotsInfo) slot->Reset();
  DeselectAllSectionButtons();
  if (menuDrop) menuDrop->Refresh();
  selectedDropListGeneratorNo = 0;
  // The generator lists must be empty before the cell loop, because the panels are given positions
  // taken from their sizes.
  listGeneratorSlot.clear();
  listGeneratorSpecialSlot.clear();
  if (generatorMenu) generatorMenu->Reset();
  if (generatorSpecialMenu) generatorSpecialMenu->Reset();
  if (!MapData::main) return;
  MapBoardData& board = MapData::main->CurrentMapBoardData();
  if (menuMode) {
    menuMode->ModeBringDownRefresh();
    menuMode->RefreshBossThrowObs();
  }

  // A coordinate of -1 marks a gate or tutorial cell that has not been placed.
  if (board.gateEnterX != -1 && board.gateEnterY != -1) {
    if (MapToolSlot* s = Slot(board.gateEnterX, board.gateEnterY)) s->SetRoadGate(true);
  }
  if (board.gateExitX != -1 && board.gateExitY != -1) {
    if (MapToolSlot* s = Slot(board.gateExitX, board.gateExitY)) s->SetRoadGate(false);
  }
  if (board.tutorial1X != -1 && board.tutorial1Y != -1) {
    if (MapToolSlot* s = Slot(board.tutorial1X, board.tutorial1Y)) s->SetTutorial();
  }
  if (board.tutorial2X != -1 && board.tutorial2Y != -1) {
    if (MapToolSlot* s = Slot(board.tutorial2X, board.tutorial2Y)) s->SetTutorial();
  }

  for (int x = 0; x < BOARD_MAX_COL; ++x) {
    for (int y = 0; y < BOARD_MAX_ROW; ++y) {
      MapToolSlot* slot = Slot(x, y);
      if (slot == nullptr) continue;
      // Contents are drawn just for cells that are part of the board; the others are shown as null
      // whatever data they hold.
      if (board.slots[x][y]) {
        slot->SetNull(false);
        // The power-up grid gives the kind of chip and the chip grid its colour.
        slot->SetChip(
            MapData::GetChipTypeFromPower(static_cast<plumvale::Powerup>(board.powerUps[x][y])),
            board.chips[x][y]);
        slot->SetDirection(board.dropDirection[x][y], board.dropLock[x][y]);
        if (board.blocks[x][y] != plumvale::IBlockType::None) {
          // The number is set before the obstacle, so the cell already holds it when SetObs runs.
          slot->SetNumberChocolateIndex(board.inOrder[x][y]);
          slot->SetObs(board.blocks[x][y]);
        }
        const plumvale::BoardPosition at(x, y);
        // An ordinary generator wins if a cell is in both maps. The panel gets the last position
        // in the list, counted from 0: with three cells listed that is 2.
        if (board.dicGeneratorDropBlock.contains(at)) {
          slot->SetGenerator();
          if (generatorMenu)
            generatorMenu->RefreshFromMapData(x, y, static_cast<int>(listGeneratorSlot.size()) - 1);
        } else if (board.dicGeneratorSpecialDropBlock.contains(at)) {
          slot->SetGeneratorSpecial();
          if (generatorSpecialMenu)
            generatorSpecialMenu->RefreshFromMapData(
                x, y, static_cast<int>(listGeneratorSpecialSlot.size()) - 1);
        }
        if (board.rockCandyTile[x][y] >= 1)
          slot->SetRockCandyTile(board.rockCandyTile[x][y]);
        else
          slot->RemoveRockCandyTile();
        if (board.jellyTile[x][y]) slot->SetJellyTile();
        if (board.milkTile[x][y]) slot->SetMilkTile();
        // When both flags are set, the start marker is shown and not the goal.
        if (board.bringDownGenerator[x][y])
          slot->SetBringDown(true);
        else if (board.bringDownGoal[x][y])
          slot->SetBringDown(false);
        if (board.rail[x][y]) {
          slot->SetRailInfo();
          // The last cell of a rail has no next position, so a missing entry is normal and just
          // skips the link.
          auto next = board.dicRailNextPosition.find(at);
          if (next != board.dicRailNextPosition.end())
            slot->SetNextRail(next->second.x, next->second.y);
        }
        // The grids keep bare numbers, so the palette key is built again from them: rail image 7
        // becomes "RI7".
        if (board.railImage[x][y] > 0)
          slot->SetRailImage("RI" + std::to_string(board.railImage[x][y]));
        if (board.tunnel[x][y] > 0) slot->SetTunnel("TN" + std::to_string(board.tunnel[x][y]));
        if (board.ribbon[x][y] > 0) {
          char key[16];
          // Ribbon keys have at least two digits, so 7 becomes "RBN07", the five-character form
          // that PaintDirectionTab reads back. Even a ten-digit number needs 14 characters with
          // the terminator, which fits the buffer.
          std::snprintf(key, sizeof key, "RBN%02d", board.ribbon[x][y]);
          slot->SetRibbon(key);
        }
        if (board.knot[x][y] > 0) slot->SetKnot("KNOT." + std::to_string(board.knot[x][y]));
        if (board.yarn[x][y]) slot->SetYarn("YARN");
        if (board.clothButton[x][y] > 0)
          slot->SetClothButton("CBTN." + std::to_string(board.clothButton[x][y]));
        if (board.safeObsSlot[x][y]) slot->SetSafeObs();
        if (board.wallsH[x][y]) slot->SetWall(true);
        if (board.wallsV[x][y]) slot->SetWall(false);
      } else {
        slot->SetNull(true);
      }
      // This stands outside the board check, so a rescue figure is drawn even when its cell is not
      // part of the board. A figure 2 wide and 3 high uses the key "RB23".
      const plumvale::RescueGingerManSize size = board.rescueGinerManSize[x][y];
      if (size != plumvale::RescueGingerManSize::Null) {
        slot->SetRescueGingerMan("RB" +
                                 std::to_string(plumvale::GetRescueGingerManSizeWidth(size)) +
                                 std::to_string(plumvale::GetRescueGingerManSizeHeight(size)));
      }
    }
  }

  // Earlier choices were dropped at the top of the rebuild, so the buttons now reflect this
  // sub-board alone.
  SelectSectionButtonsFromBoard(board);

  // Every layer shows after a rebuild.
  if (ObjGroupLayerMenu) {
    // The argument includes toggles on inactive objects, so a closed layer menu is switched back
    // on as well.
    for (platform::Toggle* toggle :
         ObjGroupLayerMenu->GetComponentsInChildren<platform::Toggle>(true))
      toggle->SetIsOn(true);
  }
}

}  // namespace quillon::gw::maptool
