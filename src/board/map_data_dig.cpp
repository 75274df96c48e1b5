/*
 * Joins the sub-maps of a digging level into one long strip and converts between board, strip and
 * sub-map cells. InitForDiggingMode sizes the strip and copies in every sub-map after the first.
 * The direction decides whether the strip runs along y (1, 2) or x (3, 4), and the Transform
 * methods depend on that same layout.
 */
#include <algorithm>

#include "level/map_data.h"

namespace plumvale {

namespace {
template <typename T>
DigGrid<T> NewDigGrid(int w, int h, T value) {
  return DigGrid<T>(static_cast<size_t>(w), std::vector<T>(static_cast<size_t>(h), value));
}
}  // namespace

// The first sub-map is not part of the strip: four sub-maps give 27 lines, so 9x27 or 27x9. Any
// other direction leaves both sizes as they were.
void MapData::SetWidthDigAndHeightDig() {
  const int lines = 9 * std::max(0, SubMapCount() - 1);
  switch (diggingScrollDirection) {
    case 1:
    case 2:
      widthDig = 9;
      heightDig = lines;
      break;
    case 3:
    case 4:
      widthDig = lines;
      heightDig = 9;
      break;
    default:
      break;
  }
}

int2 MapData::GetDiggingDirectionXYDelta() const {
  switch (diggingScrollDirection) {
    case 1:
      return {0, 1};
    case 2:
      return {0, -1};
    case 3:
      return {1, 0};
    case 4:
      return {-1, 0};
    default:
      return {0, 0};
  }
}

// The edge tested is the one the direction's delta points away from: direction 1 has delta +1 in y
// and tests y == 0.
bool MapData::DigCheckLastLine(int x, int y) const {
  switch (diggingScrollDirection) {
    case 1:
      return y == 0;
    case 2:
      return y == 8;
    case 3:
      return x == 0;
    case 4:
      return x == 8;
    default:
      return false;
  }
}

// Line indices count from 1. With 27 lines, index 1 is row 26 for direction 1 and row 0 for
// direction 2; index 0 falls outside the strip. The coordinate along the strip is replaced, not
// shifted.
int2 MapData::TransformXYConsiderCurrentLineDataIndex(int x, int y) const {
  const int i = currentLineDataIndex;
  switch (diggingScrollDirection) {
    case 1:
      return {x, heightDig - i};
    case 2:
      return {x, i - 1};
    case 3:
      return {widthDig - i, y};
    case 4:
      return {i - 1, y};
    default:
      return {x, y};
  }
}

// Strip row 13 becomes row 4 of its sub-map; which sub-map that is does not show in the result.
int2 MapData::TransformXYToBoardDataXY(int digX, int digY) const {
  switch (diggingScrollDirection) {
    case 1:
    case 2:
      return {digX, digY % 9};
    case 3:
    case 4:
      return {digX % 9, digY};
    default:
      return {digX, digY};
  }
}

void MapData::InitForDiggingMode() {
  if (diggingScrollDirection < 1 || diggingScrollDirection > 4) {
    // No strip is defined for this direction: the level digs nothing.
    widthDig = heightDig = 0;
  }
  SetWidthDigAndHeightDig();
  const int w = widthDig, h = heightDig;
  // The grids are rebuilt before the early return, so an undefined direction leaves them empty
  // instead of keeping cells from an earlier call.
  blocksDig = NewDigGrid(w, h, IBlockType::None);
  chipsDig = NewDigGrid(w, h, 0);
  tunnelDig = NewDigGrid(w, h, 0);
  dropDirectionDig = NewDigGrid(w, h, DropDirection::Down);
  dropLockDig = NewDigGrid(w, h, false);
  rockCandyTileDig = NewDigGrid(w, h, 0);
  powerUpsDig = NewDigGrid(w, h, 0);
  param1Dig = NewDigGrid(w, h, 0);
  param2Dig = NewDigGrid(w, h, 0);
  if (diggingScrollDirection < 1 || diggingScrollDirection > 4) return;
  const int n = SubMapCount();
  for (int k = 1; k < n; ++k) {
    const MapBoardData& sub = listBoardData[static_cast<size_t>(k)];
    for (int x = 0; x < 9; ++x) {
      for (int y = 0; y < 9; ++y) {
        int dx = x, dy = y;
        switch (diggingScrollDirection) {
          case 1:
            // Directions 1 and 3 stack the sub-maps in reverse. With n = 4, sub-map 1 covers rows
            // 18 to 26 and sub-map 3 rows 0 to 8, so line index 1 starts in sub-map 1.
            dy = y + 9 * (n - 1 - k);
            break;
          case 2:
            dy = y + 9 * (k - 1);
            break;
          case 3:
            dx = x + 9 * (n - 1 - k);
            break;
          case 4:
            dx = x + 9 * (k - 1);
            break;
        }
        const size_t ux = static_cast<size_t>(dx), uy = static_cast<size_t>(dy);
        // The strip has no slot grid, so a missing slot is recorded as a block kind.
        blocksDig[ux][uy] = sub.slots[x][y] ? sub.blocks[x][y] : IBlockType::DiggingBlank;
        chipsDig[ux][uy] = sub.chips[x][y];
        tunnelDig[ux][uy] = sub.tunnel[x][y];
        dropDirectionDig[ux][uy] = sub.dropDirection[x][y];
        dropLockDig[ux][uy] = sub.dropLock[x][y];
        rockCandyTileDig[ux][uy] = sub.rockCandyTile[x][y];
        powerUpsDig[ux][uy] = sub.powerUps[x][y];
        param1Dig[ux][uy] = sub.param1[x][y];
        param2Dig[ux][uy] = sub.param2[x][y];
      }
    }
  }
}

}  // namespace plumvale
