// MapToolManager: choosing a palette key and painting it onto the board's cells, the right-button
// clear, the layer toggles, the all-back-tile option and the block-usage search page.
#include <algorithm>
#include <charconv>

#include "core/di/app_services.h"
#include "core/net/network_manager.h"
#include "editor/map_tool_manager.h"
#include "editor/map_tool_moving_button.h"
#include "editor/map_tool_rotation_button.h"
#include "level/map_board_data.h"
#include "platform/http/http_client.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/log.h"
#include "platform/services/platform_services.h"
#include "platform/settings/settings_keys.h"
#include "platform/ui/image.h"
#include "platform/ui/toggle.h"

namespace quillon::gw::maptool {

using plumvale::MapBoardData;
using plumvale::MapData;
using MenuType = MapToolMainMenu::MenuType;

namespace {

// Searching backwards from position 0 can match only at the start, so the rest of the string is
// not scanned.
bool StartsWith(const std::string& s, std::string_view prefix) { return s.rfind(prefix, 0) == 0; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The number made of the key's characters from `from`, `count` long; 0 when they are not digits.
int DigitsAt(const std::string& key, std::size_t from, std::size_t count) {
  // A key that is too short gives 0, the value the grids use for nothing placed.
  if (from + count > key.size()) return 0;
  int value = 0;
  for (std::size_t i = from; i < from + count; ++i) {
    if (!IsDigit(key[i])) return 0;
    // Builds the number from the left: "12" gives 1, then 1 * 10 + 2 = 12.
    value = value * 10 + (key[i] - '0');
  }
  return value;
}

// Cell objects are named row first: "3x5" means y = 3 and x = 5. Both outputs can be written even
// when the result is false, so callers must check it.
bool ParseCellName(const std::string& name, int& x, int& y) {
  const std::size_t at = name.find('x');
  if (at == std::string::npos) return false;
  auto whole = [](std::string_view text, int& out) {
    // from_chars stops quietly at the first character it cannot use, so the end pointer is
    // compared too; otherwise "3a" would pass as 3.
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && ptr == text.data() + text.size();
  };
  const std::string_view view(name);
  if (!whole(view.substr(0, at), y) || !whole(view.substr(at + 1), x)) return false;
  // from_chars accepts a minus sign, so a well-formed name can still lie outside the grid.
  return x != -1 && y != -1 && plumvale::InLevelGrid(x, y);
}

}  // namespace

// ---- Key selection ----

void MapToolManager::SetSelectedItemColour(platform::Color colour) {
  if (ImageSelectedItemInfo) ImageSelectedItemInfo->color = colour;
}

// Makes a palette key the current brush. A key without a registered sprite clears the brush
// instead, and OnSelectSlot then paints nothing with the left button.
void MapToolManager::OnSelectItem(MenuType menu, const std::string& key) {
  SelectedMenuType = menu;
  const SpriteEntry* entry = GetBlockSprite(key);
  if (entry != nullptr) {
    SelectedSpriteKey = key;
    if (ObjSelectedItemInfo) ObjSelectedItemInfo->SetActive(true);
    if (ImageSelectedItemInfo) ImageSelectedItemInfo->sprite = entry->sprite;
    SetSelectedItemColour(entry->tint);
  } else {
    SelectedSpriteKey.clear();
    if (ObjSelectedItemInfo) ObjSelectedItemInfo->SetActive(false);
  }
}

void MapToolManager::OnSelectItem(MenuType menu, platform::GameObject* item) {
  if (item == nullptr) return;
  // The palette object's name is the key. The sprite is looked up by this plain name, before any
  // lock letter is added below.
  OnSelectItem(menu, item->GetName());
  if (menu != MenuType::Direction || SelectedSpriteKey.empty()) return;
  platform::GameObject* group = item->Parent();
  if (group == nullptr || !StartsWith(group->GetName(), "GroupDirection")) return;
  // The lock toggle sits in the same group as the arrows and is found even while inactive.
  platform::Toggle* lock = group->GetComponentInChildren<platform::Toggle>(true);
  if (lock == nullptr) return;
  if (lock->isOn()) {
    SetSelectedItemColour({1, 0, 0, 1});
    // The extra letter carries the lock to the painter: "DR" becomes "DRL", which
    // PaintDirectionTab stores as a locked direction. The red tint shows the same state. The
    // toggle is read at the moment of choosing, so changing it later does not alter the brush.
    SelectedSpriteKey += "L";
  }
}

// ---- Painting ----

void MapToolManager::OnSelectSlot(platform::GameObject* cell, int button) {
  // Further events on the last cell are ignored, because many keys toggle and would flip the cell
  // on and off during one press. Update forgets the cell when the left button is released.
  if (cell == nullptr || cell == prevInputDownSlot.Get()) return;
  prevInputDownSlot = cell;
  int x = -1, y = -1;
  if (!ParseCellName(cell->GetName(), x, y) || !MapData::main) return;
  MapToolSlot* slot = Slot(x, y);
  if (slot == nullptr) return;
  MapBoardData& board = MapData::main->CurrentMapBoardData();
  // Clearing comes before the brush check, so the right button works with no key chosen.
  if (button == 1) {
    ClearSlot(*slot, board);
    return;
  }
  if (button != 0 || SelectedSpriteKey.empty()) return;
  const std::string key = SelectedSpriteKey;
  // A cell that is not part of the board takes nothing but its slot back, so no data hides
  // under it.
  if (slot->IsNull && !(SelectedMenuType == MenuType::Slot && key == "SLOT")) return;
  // Each tab has its own painter, since the same key can mean different things: "Eraser" removes a
  // chip on one tab and a rescue figure on another.
  switch (SelectedMenuType) {
    case MenuType::Slot:
      PaintSlotTab(*slot, board, key);
      break;
    case MenuType::Direction:
      PaintDirectionTab(*slot, board, key);
      break;
    case MenuType::Block:
      PaintBlockTab(*slot, board, key);
      break;
    case MenuType::Obstacle:
      PaintObstacleTab(*slot, board, key);
      break;
    case MenuType::Collect:
      PaintCollectTab(*slot, board, key);
      break;
    // These tabs have nothing to paint on a cell.
    case MenuType::Drop:
    case MenuType::Mode:
      break;
  }
}

// Empties a cell in both the view and the sub-board. The cell's place on the board, drop
// direction, milk, safe mark, gates and tutorial marks are kept, and ShowKeptCellData draws them
// again at the end.
void MapToolManager::ClearSlot(MapToolSlot& slot, MapBoardData& board) {
  const int x = slot.boardPosition.x, y = slot.boardPosition.y;
  slot.RemoveRescueGingerMan();
  board.rescueGinerManSize[x][y] = plumvale::RescueGingerManSize::Null;
  board.SetChip(x, y, plumvale::ChipType::None, 0);
  slot.RemoveObs();
  board.SetBlock(x, y, plumvale::IBlockType::None);
  board.tunnel[x][y] = 0;
  if (slot.isGenerator || slot.isGeneratorSpecial) {
    // Switching the marker off takes the generator out of its list and panel.
    if (slot.isGenerator)
      slot.SetGenerator();
    else
      slot.SetGeneratorSpecial();
  }
  // The drop lists are removed whether or not a marker was shown, so no leftover entry stays
  // behind for this cell.
  board.RemoveGeneratorDropList(slot.boardPosition);
  board.RemoveGeneratorSpecialDropList(slot.boardPosition);
  board.bringDownGenerator[x][y] = false;
  board.bringDownGoal[x][y] = false;
  board.ribbon[x][y] = 0;
  board.knot[x][y] = 0;
  board.yarn[x][y] = false;
  board.clothButton[x][y] = 0;
  board.RemoveRail(x, y);
  // If this cell was the start of a half-drawn rail, that start is dropped too; otherwise the next
  // rail click would link from a cleared cell.
  if (isReadyNextRail && selectedRailPosition == slot.boardPosition) {
    isReadyNextRail = false;
    SetSelectedItemColour({1, 1, 1, 1});
  }
  board.rockCandyTile[x][y] = 0;
  board.jellyTile[x][y] = false;
  board.wallsH[x][y] = false;
  board.wallsV[x][y] = false;
  // The cell model is blanked completely, so the kept data has to be drawn after this call, not
  // before.
  slot.Reset();
  ShowKeptCellData(slot, board);
}

void MapToolManager::ShowKeptCellData(MapToolSlot& slot, const MapBoardData& board) {
  // What the clear leaves in the sub-board shows on the cell at once.
  const int x = slot.boardPosition.x, y = slot.boardPosition.y;
  // A cell outside the board shows as null and nothing else.
  if (!board.slots[x][y]) {
    slot.SetNull(true);
    return;
  }
  slot.SetDirection(board.dropDirection[x][y], board.dropLock[x][y]);
  if (board.milkTile[x][y]) slot.SetMilkTile();
  if (board.safeObsSlot[x][y]) slot.SetSafeObs();
  // If both gates are recorded on one cell, the entrance is the one shown.
  if (board.gateEnterX == x && board.gateEnterY == y)
    slot.SetRoadGate(true);
  else if (board.gateExitX == x && board.gateExitY == y)
    slot.SetRoadGate(false);
  if ((board.tutorial1X == x && board.tutorial1Y == y) ||
      (board.tutorial2X == x && board.tutorial2Y == y))
    slot.SetTutorial();
}

// Paints the ground of a cell: whether it belongs to the board, rock candy, jelly and milk.
// Repeating the same key takes the layer off again.
void MapToolManager::PaintSlotTab(MapToolSlot& slot, MapBoardData& board, const std::string& key) {
  const int x = slot.boardPosition.x, y = slot.boardPosition.y;
  if (key == "SLOT") {
    if (!slot.IsNull) {
      // Leaving the board: what hangs on the cell goes with it.
      if (slot.isGenerator || slot.isGeneratorSpecial) {
        // The setters work as switches, so calling the one for the active marker turns it off.
        if (slot.isGenerator)
          slot.SetGenerator();
        else
          slot.SetGeneratorSpecial();
      }
      board.RemoveGeneratorDropList(slot.boardPosition);
      board.RemoveGeneratorSpecialDropList(slot.boardPosition);
      slot.RemoveObs();
    }
    // The model flips first and the sub-board takes the opposite of IsNull, which keeps the two in
    // agreement.
    slot.ChangeNull();
    board.slots[x][y] = !slot.IsNull;
    if (slot.IsNull) {
      // Sections anchored on a cell that has left the board are removed with it.
      board.RemoveMovingSlot(x, y);
      // More than one rotating section can have this centre, so removal repeats until none is
      // left.
      while (std::any_of(board.listRotationSlot.begin(), board.listRotationSlot.end(),
                         [&](const auto& r) { return r.centerX == x && r.centerY == y; }))
        board.RemoveRotationSlot(x, y);
      // The buttons of those sections would otherwise still look chosen over a cell that has gone.
      const plumvale::BoardPosition at(x, y);
      // A button may be missing from the registry or already destroyed, so both are checked.
      if (auto it = dicCellMovingButton.find(at); it != dicCellMovingButton.end() && it->second)
        it->second->Deselect();
      for (auto* registry : {&dicCellRotationButton, &dicGridRotationButton})
        if (auto it = registry->find(at); it != registry->end() && it->second)
          it->second->Deselect();
      // Runs after the sections are removed, so an open sub-menu works out its offers from the
      // reduced lists.
      RefreshOpenSectionMenus();
      board.rockCandyTile[x][y] = 0;
    }
  } else if (key == "B1" || key == "B2") {
    const int level = key[1] - '0';
    // The same level takes the tile away and another level replaces it: "B2" on a level 1 tile
    // gives level 2, and a second "B2" gives 0.
    if (board.rockCandyTile[x][y] == level) {
      slot.RemoveRockCandyTile();
      board.rockCandyTile[x][y] = 0;
    } else {
      slot.SetRockCandyTile(level);
      board.rockCandyTile[x][y] = level;
    }
  } else if (key == "J") {
    board.jellyTile[x][y] = !board.jellyTile[x][y];
    if (board.jellyTile[x][y])
      slot.SetJellyTile();
    else
      slot.RemoveJellyTile();
  } else if (key == "MK") {
    board.milkTile[x][y] = !board.milkTile[x][y];
    if (board.milkTile[x][y])
      slot.SetMilkTile();
    else
      slot.RemoveMilkTile();
  }
}

// Paints flow and marker keys. Most setters on the cell model report whether the item is now in
// place, and the sub-board follows that answer instead of assuming the click succeeded.
void MapToolManager::PaintDirectionTab(MapToolSlot& slot, MapBoardData& board,
                                       const std::string& key) {
  const int x = slot.boardPosition.x, y = slot.boardPosition.y;
  const plumvale::BoardPosition at = slot.boardPosition;
  if (key == "Eraser") {
    slot.RemoveYarn();
    slot.RemoveClothButton();
    slot.RemoveKnot();
    slot.RemoveRibbon();
    board.ribbon[x][y] = 0;
    board.knot[x][y] = 0;
    board.yarn[x][y] = false;
    board.clothButton[x][y] = 0;
  } else if (key == "G") {
    if (slot.SetGenerator()) {
      // The setter's result says that the change was accepted, and the flag says which way it
      // went. The special list is cleared in both cases, so a cell does not feed two kinds of
      // generator.
      if (slot.isGenerator)
        board.AddGeneratorDropList(at);
      else
        board.RemoveGeneratorDropList(at);
      board.RemoveGeneratorSpecialDropList(at);
    }
  } else if (key == "GS") {
    if (slot.SetGeneratorSpecial()) {
      if (slot.isGeneratorSpecial)
        board.AddGeneratorSpecialDropList(at);
      else
        board.RemoveGeneratorSpecialDropList(at);
      board.RemoveGeneratorDropList(at);
    }
  } else if (key == "GateEnter" || key == "GateExit") {
    const bool enter = key == "GateEnter";
    // References pick the entrance or exit pair once, so a single path serves both and the final
    // assignments write straight into the sub-board.
    int& gx = enter ? board.gateEnterX : board.gateExitX;
    int& gy = enter ? board.gateEnterY : board.gateExitY;
    if (gx == x && gy == y) return;
    // There is one gate of each kind, so the old marker is removed while its coordinates are still
    // known.
    if (gx != -1 && gy != -1)
      if (MapToolSlot* old = Slot(gx, gy)) old->RemoveRoadGate();
    slot.SetRoadGate(enter);
    gx = x;
    gy = y;
  } else if (key.size() >= 2 && key[0] == 'D' &&
             (key.size() == 2 || (key.size() == 3 && key[2] == 'L')) &&
             std::string_view("DRLU").find(key[1]) != std::string_view::npos) {
    // The letter's position in "DRLU" is the enum value, so that string must keep the order of
    // DropDirection. "DLL" gives position 2, and its third character sets the lock.
    const auto dir = static_cast<plumvale::DropDirection>(std::string_view("DRLU").find(key[1]));
    const bool lock = key.size() == 3;
    slot.SetDirection(dir, lock);
    board.dropDirection[x][y] = dir;
    board.dropLock[x][y] = lock;
  } else if (key == "BDS" || key == "BDE") {
    if (slot.SetBringDown(key == "BDS")) {
      // Both flags are copied from the cell, so switching one marker also records what happened to
      // the other.
      board.bringDownGenerator[x][y] = slot.isBringDownStart;
      board.bringDownGoal[x][y] = slot.isBringDownEnd;
    }
  } else if (StartsWith(key, "RBN")) {
    if (slot.SetRibbon(key)) {
      // Takes two digits after "RBN": "RBN07" gives 7, and a key of any other length stores 0.
      board.ribbon[x][y] = key.size() == 5 ? DigitsAt(key, 3, 2) : 0;
      slot.RemoveObs();
    } else {
      board.ribbon[x][y] = 0;
    }
  } else if (StartsWith(key, "KNOT.")) {
    // "KNOT.3" has six characters with its digit at index 5, so 3 is stored; a refused knot stores
    // 0.
    board.knot[x][y] = slot.SetKnot(key) && key.size() == 6 ? DigitsAt(key, 5, 1) : 0;
  } else if (key == "YARN") {
    if (slot.SetYarn(key)) {
      board.yarn[x][y] = true;
      slot.RemoveObs();
    } else {
      board.yarn[x][y] = false;
    }
  } else if (StartsWith(key, "CBTN.")) {
    // The object is checked as well as the result, so a button that was not created is not
    // recorded.
    const bool placed = slot.SetClothButton(key) && slot.objClothButton;
    board.clothButton[x][y] = placed ? DigitsAt(key, 5, 1) : 0;
  } else if (StartsWith(key, "RI")) {
    // The number has one or two digits, chosen by key length: "RI7" reads 7 and "RI12" reads 12.
    board.railImage[x][y] = slot.SetRailImage(key) ? DigitsAt(key, 2, key.size() == 3 ? 1 : 2) : 0;
  } else if (key == "Rail") {
    PaintRail(slot, board);
  } else if (StartsWith(key, "TN")) {
    board.tunnel[x][y] = slot.SetTunnel(key) && key.size() == 3 ? DigitsAt(key, 2, 1) : 0;
  } else if (key == "Tutorial") {
    const bool is1 = board.tutorial1X == x && board.tutorial1Y == y;
    const bool is2 = board.tutorial2X == x && board.tutorial2Y == y;
    const bool free1 = board.tutorial1X == -1 && board.tutorial1Y == -1;
    const bool free2 = board.tutorial2X == -1 && board.tutorial2Y == -1;
    // Two tutorial cells are allowed. With both taken, a third cell is turned away before
    // SetTutorial can draw a marker that the sub-board has no room for.
    if (!free1 && !free2 && !is1 && !is2) return;
    if (slot.SetTutorial()) {
      // The first free pair is filled first, so after the first mark is removed the next new one
      // takes its place.
      if (free1) {
        board.tutorial1X = x;
        board.tutorial1Y = y;
      } else {
        board.tutorial2X = x;
        board.tutorial2Y = y;
      }
    } else if (is1) {
      board.tutorial1X = board.tutorial1Y = -1;
    } else {
      board.tutorial2X = board.tutorial2Y = -1;
    }
  } else if (key == "Safe") {
    board.safeObsSlot[x][y] = slot.SetSafeObs();
  }
}

// Draws a rail in two clicks: the first chooses a start cell and turns the selected item red, and
// the second, on a different cell, links the start to it.
void MapToolManager::PaintRail(MapToolSlot& slot, MapBoardData& board) {
  const int x = slot.boardPosition.x, y = slot.boardPosition.y;
  if (!isReadyNextRail || selectedRailPosition == slot.boardPosition) {
    // Clicking the waiting start again cancels it. SetRailInfo then decides whether the cell still
    // has a rail, and if not, its data is removed.
    if (isReadyNextRail) {
      isReadyNextRail = false;
      SetSelectedItemColour({1, 1, 1, 1});
    }
    if (slot.SetRailInfo()) {
      SetSelectedItemColour({1, 0, 0, 1});
      isReadyNextRail = true;
      selectedRailPosition = slot.boardPosition;
    } else {
      board.RemoveRail(x, y);
    }
    return;
  }
  const plumvale::BoardPosition from = selectedRailPosition;
  if (!plumvale::InLevelGrid(from.x, from.y)) return;
  // The link is stored under the start cell, so the model updated below is the start's and not the
  // clicked one's.
  board.SetRailNextPosition(from.x, from.y, x, y);
  if (MapToolSlot* pending = Slot(from.x, from.y)) pending->SetNextRail(x, y);
  // The clicked cell does not become the next start, so a longer rail needs each start to be
  // clicked.
  isReadyNextRail = false;
  SetSelectedItemColour({1, 1, 1, 1});
}

void MapToolManager::PaintBlockTab(MapToolSlot& slot, MapBoardData& board, const std::string& key) {
  const int x = slot.boardPosition.x, y = slot.boardPosition.y;
  if (key == "Eraser") {
    slot.SetEraseChip();
    board.SetChip(x, y, plumvale::ChipType::None, 0);
    return;
  }
  // Obstacles on layer 2 can stay with a chip; any other is taken off first. The block is read
  // before SetChip changes the sub-board.
  if (MapData::GetBlockLayerNo(board.blocks[x][y]) != 2) slot.RemoveObs();
  const plumvale::ChipType type = MapData::GetChipTypeFromString(key);
  // One key carries both parts, so the kind and the colour are parsed from it separately.
  const int colour = MapData::GetChipColorFromString(key);
  slot.SetChip(type, colour);
  board.SetChip(x, y, type, colour);
}

void MapToolManager::PaintObstacleTab(MapToolSlot& slot, MapBoardData& board,
                                      const std::string& key) {
  const int x = slot.boardPosition.x, y = slot.boardPosition.y;
  // Ribbon, knot, yarn and cloth button are removed for any key on this tab, walls and the eraser
  // included.
  slot.RemoveYarn();
  slot.RemoveClothButton();
  slot.RemoveKnot();
  slot.RemoveRibbon();
  board.ribbon[x][y] = 0;
  board.knot[x][y] = 0;
  board.yarn[x][y] = false;
  board.clothButton[x][y] = 0;
  if (key == "Eraser") {
    slot.RemoveObs();
  } else if (key == "WH" || key == "WV") {
    const bool horizontal = key == "WH";
    // The sub-board is set from whether the wall object exists after this call, so data and view
    // agree whether the click added or removed the wall.
    slot.SetWall(horizontal);
    (horizontal ? board.wallsH : board.wallsV)[x][y] =
        static_cast<bool>(horizontal ? slot.objWallH : slot.objWallV);
  } else {
    // The parsed type is compared with the one on the cell, so clicking with the same block does
    // not count as a replacement.
    const plumvale::IBlockType block = MapData::GetBlockTypeFromString(key);
    if (slot.objObstacle && slot.obsBlock != block) {
      // A different block goes first; the next click places the new one.
      slot.RemoveObs();
      return;
    }
    board.SetBlock(x, y, block);
    slot.SetObs(block);
  }
}

void MapToolManager::PaintCollectTab(MapToolSlot& slot, MapBoardData& board,
                                     const std::string& key) {
  const int x = slot.boardPosition.x, y = slot.boardPosition.y;
  if (key == "Eraser") {
    slot.RemoveRescueGingerMan();
    board.RemoveRescueBear(x, y);
  } else if (StartsWith(key, "RB")) {
    // Both size digits are checked before anything changes: "RB23" is 2 wide and 3 high, while a
    // key such as "RB2" is logged and leaves the cell as it was.
    if (key.size() < 4 || !IsDigit(key[2]) || !IsDigit(key[3])) {
      platform::Log::Warning("map tool: rescue figure key " + key + " has no size; nothing set");
      return;
    }
    slot.SetRescueGingerMan(key);
    board.SetRescueBear(x, y, key[2] - '0', key[3] - '0');
  }
}

// ---- Layers and board options ----

void MapToolManager::ToggleShowDirectionLayer(bool on) {
  for (auto& slot : SlotsInfo) slot->SetActiveDirectionLayer(on);
}

void MapToolManager::ToggleShowRescueBearLayer(bool on) {
  // The figures hang under one parent, so a single switch is enough, unlike the direction layer,
  // which goes cell by cell.
  if (ObjParentRescueGingerMan) ObjParentRescueGingerMan->SetActive(on);
}

void MapToolManager::OnPressOptionAllBackTile() {
  if (!MapData::main) return;
  MapBoardData& board = MapData::main->CurrentMapBoardData();
  for (int x = 0; x < BOARD_MAX_COL; ++x) {
    for (int y = 0; y < BOARD_MAX_ROW; ++y) {
      // Cells outside the board are skipped, so no hidden tile is stored under them.
      if (!board.slots[x][y]) continue;
      // Level 2 is what the key "B2" paints; an existing level 1 tile is raised to it and not
      // toggled.
      board.rockCandyTile[x][y] = 2;
      if (MapToolSlot* slot = Slot(x, y)) slot->SetRockCandyTile(2);
    }
  }
}

// ---- Block-usage search page ----

std::string MapToolManager::BlockSearchURL(const std::string& searchType,
                                           const std::string& itemName) {
  // The configured search host comes first. If it is empty, the level server's address is used
  // without its path.
  std::string host;
  if (platform::PlatformServices* services = plumvale::AppServices::Get())
    host = services->AppSettings().GetString(platform::settings_keys::MAP_SEARCH_HOST);
  if (host.empty() && plumvale::NetworkManager::IsInstantiated()) {
    // Without a search host of its own the page is on the level server.
    host = plumvale::NetworkManager::Instance().MapToolURL;
    const std::size_t scheme = host.find("://");
    // The search starts three characters after the scheme's colon, so its two slashes are not
    // taken for the start of the path. With no path the host stays whole.
    const std::size_t path = host.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    if (path != std::string::npos) host.resize(path);
  }
  while (!host.empty() && host.back() == '/') host.pop_back();
  // Drops everything from the first dot, so "KNOT.3" searches for "KNOT". Without a dot, find
  // returns npos and substr keeps the whole name.
  const std::string blockType = itemName.substr(0, itemName.find('.'));
  // The path starts with a slash, which is why trailing slashes were stripped from the host above.
  return platform::HttpClient::WithQuery(
      host + "/Publish/Glimmerway/MapToolSearcher/blockTypeSearch.php",
      {{"searchType", searchType}, {"blockType", blockType}, {"isMobile", "1"}});
}

void MapToolManager::OpenBlockSearchPage(const std::string& searchType,
                                         const std::string& itemName) {
  const std::string url = BlockSearchURL(searchType, itemName);
  // The services can be absent, so that is tested before the device call; either failure ends in
  // the same log line.
  platform::PlatformServices* services = plumvale::AppServices::Get();
  if (services == nullptr || !services->DeviceServices().OpenUrl(url))
    platform::Log::Warning("map tool: could not open the block search page " + url);
}

}  // namespace quillon::gw::maptool
