/*
 * Holds the cell lookups of a sub-board and the edits the level editor makes to it. Lookups answer
 * an off-board cell with a fallback value, while edits that index a grid first pass CheckCell,
 * which logs the cell and leaves the board unchanged. Rails and generators live in maps keyed by
 * cell; rotating and moving slots live in lists where the centre or the start cell serves as the
 * key. GetChipDig is the exception: it reads the shared MapData::main, not this board.
 */
#include "level/map_board_data.h"

#include <algorithm>
#include <limits>
#include <string>

#include "level/level_log.h"
#include "level/map_data.h"

namespace plumvale {

namespace {
bool CheckCell(const char* operation, int x, int y) {
  if (InLevelGrid(x, y)) return true;
  LevelLog(std::string(operation) + ": cell (" + std::to_string(x) + ", " + std::to_string(y) +
           ") is off the board; nothing changed");
  return false;
}
}  // namespace

bool MapBoardData::GetSlot(int x, int y) const {
  // width and height are plain fields that may differ from the array size, so the cell must lie
  // inside both the board and the 9 by 9 grid.
  if (x < 0 || x >= width || y < 0 || y >= height || !InLevelGrid(x, y)) return false;
  return slots[x][y];
}

// The fallback 0 is also the code of a random-colour chip, so a caller cannot tell an off-board
// cell from such a chip by the result; "no chip" is -1.
int MapBoardData::GetChip(int x, int y) const {
  if (x < 0 || x >= width || y < 0 || y >= height || !InLevelGrid(x, y)) return 0;
  return chips[x][y];
}

int MapBoardData::GetChipDig(int x, int y) {
  const auto& level = MapData::main;
  if (!level || x < 0 || y < 0 || x >= level->widthDig || y >= level->heightDig) return 0;
  // The vectors are measured as well, since widthDig and heightDig are separate fields and each
  // column has its own length.
  if (static_cast<size_t>(x) >= level->chipsDig.size() ||
      static_cast<size_t>(y) >= level->chipsDig[x].size())
    return 0;
  return level->chipsDig[x][y];
}

void MapBoardData::SetRailNextPosition(int x, int y, int nextX, int nextY) {
  if (!CheckCell("SetRailNextPosition", x, y)) return;
  // Assignment replaces an earlier target, so a cell has one next position at most, and the rail
  // flag is set along with it.
  dicRailNextPosition[BoardPosition(x, y)] = BoardPosition(nextX, nextY);
  rail[x][y] = true;
}

void MapBoardData::AddGeneratorDropList(BoardPosition pos) {
  // An existing entry is kept as it is, which lets SetGeneratorDropBlock call this before every
  // edit without losing the drops already set.
  if (!dicGeneratorDropBlock.contains(pos))
    dicGeneratorDropBlock.emplace(pos, MapDataGeneratorDrop(pos.x, pos.y));
}

void MapBoardData::AddGeneratorSpecialDropList(BoardPosition pos) {
  if (!dicGeneratorSpecialDropBlock.contains(pos)) {
    dicGeneratorSpecialDropBlock.emplace(pos, MapDataGeneratorSpecialDrop(pos.x, pos.y));
  }
}

// ---------------------------------------------------------------------------------------------
// Editor edits

void MapBoardData::SetChip(int x, int y, ChipType chipType, int chipID) {
  if (!CheckCell("SetChip", x, y)) return;
  int& chip = chips[x][y];
  int& power = powerUps[x][y];
  // Chip and power-up are written together so that no power-up of the previous chip stays behind.
  // Coloured kinds keep chipID: HBomb with chipID 3 stores chip 3 and ColorHBomb. RainbowBomb
  // ignores chipID and stores chip 0, so only the power-up identifies it.
  auto set = [&](int c, Powerup p) {
    chip = c;
    power = static_cast<int>(p);
  };
  switch (chipType) {
    case ChipType::None:
      set(0, Powerup::None);
      break;
    case ChipType::SimpleChip:
      set(chipID, Powerup::None);
      break;
    case ChipType::BringDown:
      set(0, Powerup::BringDownObject);
      break;
    case ChipType::SimpleBomb:
      set(chipID, Powerup::SimpleBomb);
      break;
    case ChipType::RainbowBomb:
      set(0, Powerup::RainbowBomb);
      break;
    case ChipType::HBomb:
      set(chipID, Powerup::ColorHBomb);
      break;
    case ChipType::VBomb:
      set(chipID, Powerup::ColorVBomb);
      break;
    case ChipType::CandyChip:
      set(0, Powerup::CandyChip);
      break;
    case ChipType::ChamelonChip:
      set(0, Powerup::Chameleon);
      break;
    case ChipType::OreoCracker:
      set(0, Powerup::OreoCracker);
      break;
    case ChipType::Empty:
      set(-1, Powerup::None);
      break;
    default:
      break;  // kinds without a level code leave the chip as it is
  }
  // A block that cannot share its cell with a chip is removed. This runs after every case,
  // including Empty and the kinds that left the chip alone.
  if (!MapData::IsBlockTypeIncludingChip(blocks[x][y])) blocks[x][y] = IBlockType::None;
}

void MapBoardData::SetBlock(int x, int y, IBlockType iblockType) {
  if (CheckCell("SetBlock", x, y)) blocks[x][y] = iblockType;
}

void MapBoardData::SetRescueBear(int x, int y, int sizeW, int sizeH) {
  if (CheckCell("SetRescueBear", x, y))
    rescueGinerManSize[x][y] = GetRescueGingerManSize(sizeW, sizeH);
}

void MapBoardData::RemoveRescueBear(int x, int y) {
  if (CheckCell("RemoveRescueBear", x, y)) rescueGinerManSize[x][y] = RescueGingerManSize::Null;
}

void MapBoardData::RemoveRail(int x, int y) {
  if (!CheckCell("RemoveRail", x, y)) return;
  dicRailNextPosition.erase(BoardPosition(x, y));
  rail[x][y] = false;
  railImage[x][y] = 0;
}

void MapBoardData::RemoveGeneratorDropList(BoardPosition pos) { dicGeneratorDropBlock.erase(pos); }

void MapBoardData::RemoveGeneratorSpecialDropList(BoardPosition pos) {
  dicGeneratorSpecialDropBlock.erase(pos);
}

void MapBoardData::SetGeneratorDropBlock(BoardPosition pos, int index, std::string_view blockName) {
  if (!CheckCell("SetGeneratorDropBlock", pos.x, pos.y)) return;
  if (index < 0 || index >= MapData::MaxDropList) {
    LevelLog("SetGeneratorDropBlock: entry " + std::to_string(index) +
             " is not 0 to 6; nothing changed");
    return;
  }
  // Creates the generator with its cell position first; operator[] alone would add a
  // default-constructed one for a new cell.
  AddGeneratorDropList(pos);
  dicGeneratorDropBlock[pos].dropBlocks[index] = MapDataDropBlock(
      MapData::GetChipTypeFromString(blockName), MapData::GetChipColorFromString(blockName));
}

void MapBoardData::SetGeneratorSpecialDropBlock(BoardPosition pos, int index,
                                                std::string_view blockName, int prob) {
  if (!CheckCell("SetGeneratorSpecialDropBlock", pos.x, pos.y)) return;
  if (index < 0 || index >= MapData::MaxDropProbList) {
    LevelLog("SetGeneratorSpecialDropBlock: entry " + std::to_string(index) +
             " is not 0 to 26; nothing changed");
    return;
  }
  AddGeneratorSpecialDropList(pos);
  dicGeneratorSpecialDropBlock[pos].dropBlocks[index] = MapDataDropProbBlock(
      MapData::GetChipTypeFromString(blockName), MapData::GetChipColorFromString(blockName), prob);
}

void MapBoardData::AddRotationSlot(bool isGrid, int cx, int cy, int size, bool isClockwork) {
  // The centre alone decides whether a slot is taken, so adding one with another size or direction
  // at the same centre changes nothing; the old one has to be removed first.
  bool taken =
      std::any_of(listRotationSlot.begin(), listRotationSlot.end(),
                  [&](const MapDataRotationSlot& a) { return a.centerX == cx && a.centerY == cy; });
  if (!taken) listRotationSlot.emplace_back(isGrid, cx, cy, size, isClockwork);
}

void MapBoardData::RemoveRotationSlot(int cx, int cy) {
  auto it = std::find_if(
      listRotationSlot.begin(), listRotationSlot.end(),
      [&](const MapDataRotationSlot& a) { return a.centerX == cx && a.centerY == cy; });
  if (it != listRotationSlot.end()) listRotationSlot.erase(it);
}

void MapBoardData::AddMovingSlot(int sx, int sy,
                                 quillon::gw::maptool::MovingDirection movingDirection,
                                 int sizeWidth, int sizeHeight, int moveCount) {
  using Dir = quillon::gw::maptool::MovingDirection;
  bool taken =
      std::any_of(listMovingSlot.begin(), listMovingSlot.end(),
                  [&](const MapDataMovingSlot& a) { return a.startX == sx && a.startY == sy; });
  if (taken) return;
  // The target is summed in 64 bits and then limited to the int range, so a huge moveCount ends at
  // the limit instead of overflowing.
  auto clampInt = [](long long v) {
    return static_cast<int>(
        std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  };
  // The target begins at the start cell, and a direction not handled below leaves it there. Rows
  // count from the bottom, so Up adds to y: start (2, 3) with moveCount 4 gives target (2, 7).
  long long tx = sx;
  long long ty = sy;
  switch (movingDirection) {
    case Dir::Right:
      tx += moveCount;
      break;
    case Dir::Up:
      ty += moveCount;
      break;
    case Dir::Left:
      tx -= moveCount;
      break;
    case Dir::Down:
      ty -= moveCount;
      break;
    default:
      break;
  }
  listMovingSlot.emplace_back(sx, sy, clampInt(tx), clampInt(ty), sizeWidth, sizeHeight);
}

void MapBoardData::RemoveMovingSlot(int sx, int sy) {
  auto it =
      std::find_if(listMovingSlot.begin(), listMovingSlot.end(),
                   [&](const MapDataMovingSlot& a) { return a.startX == sx && a.startY == sy; });
  if (it != listMovingSlot.end()) listMovingSlot.erase(it);
}

}  // namespace plumvale
