#pragma once

#include <array>
#include <cstdint>

#include "core/util/side.h"

namespace plumvale {

// Where the special chips hit, kept apart from the chips so the shapes can be checked without a
// board. Every routine of the bombs walks these tables.
class BombPattern {
 public:
  BombPattern() = delete;

  struct Offset {
    int32_t dx;
    int32_t dy;
  };

  // The area bomb's diamond: its own cell, two steps along each arm, then the four diagonal
  // neighbours. The jelly of an arm spreads outward only, so the flag is reset at every group.
  static constexpr int AREA_CELL_COUNT = 13;
  static constexpr std::array<Offset, AREA_CELL_COUNT> AREA_CELLS = {{
      {0, 0},
      {1, 0},
      {2, 0},
      {-1, 0},
      {-2, 0},
      {0, 1},
      {0, 2},
      {0, -1},
      {0, -2},
      {1, 1},
      {1, -1},
      {-1, 1},
      {-1, -1},
  }};
  // Index into AREA_CELLS at which each jelly group begins.
  static constexpr std::array<int, 9> AREA_GROUP_STARTS = {0, 1, 3, 5, 7, 9, 10, 11, 12};
  static constexpr bool IsAreaGroupStart(int index) {
    for (int s : AREA_GROUP_STARTS) {
      if (s == index) return true;
    }
    return false;
  }

  // The side toward which the blast travels at an offset. On the centre and the diagonals the
  // two candidate sides are equally likely; pickVertical is the caller's coin.
  static constexpr Side FindRollingDirection(int32_t x, int32_t y, bool pickVertical) {
    const Side horizontal = x > 0 ? Side::Right : (x < 0 ? Side::Left : Side::Null);
    const Side vertical = y > 0 ? Side::Top : (y < 0 ? Side::Bottom : Side::Null);
    const int32_t ax = x < 0 ? -x : x;
    const int32_t ay = y < 0 ? -y : y;
    if (ax > ay) return horizontal;
    if (ax < ay) return vertical;
    return pickVertical ? vertical : horizontal;
  }

  // The line bombs sweep outward one cell each way per step; the sweep always takes
  // length - 1 steps whatever the start, and cells off the board are skipped.
  static constexpr float LINE_STEP_SECONDS = 0.04f;
  static constexpr float LINE_COLOURED_LEAD_SECONDS = 0.2f;

  struct LineHit {
    bool valid;
    int32_t coord;  // column for a horizontal sweep, row for a vertical one
    Side dir;
  };
  // Step i (1 .. length-1) of a sweep from start. The first hit of a horizontal sweep goes
  // left, of a vertical one up; each is invalid when it leaves the board.
  static constexpr std::array<LineHit, 2> LineStep(bool horizontal, int32_t start, int32_t i,
                                                   int32_t length) {
    const int32_t first = horizontal ? start - i : start + i;
    const int32_t second = horizontal ? start + i : start - i;
    const Side firstDir = horizontal ? Side::Left : Side::Top;
    const Side secondDir = horizontal ? Side::Right : Side::Bottom;
    return {{{first >= 0 && first < length, first, firstDir},
             {second >= 0 && second < length, second, secondDir}}};
  }

  // The small candy rolls across the hit: a vertical hit sends it sideways, a horizontal one
  // up or down, no direction anywhere. coin is 0 or 1, pick4 0 to 3.
  static constexpr Side CandyRollDirection(Side hit, int coin, int pick4) {
    switch (hit) {
      case Side::Top:
      case Side::Bottom:
        return coin == 0 ? Side::Right : Side::Left;
      case Side::Right:
      case Side::Left:
        return coin == 0 ? Side::Top : Side::Bottom;
      case Side::Null: {
        constexpr std::array<Side, 4> straight = {Side::Top, Side::Bottom, Side::Right, Side::Left};
        return straight[static_cast<size_t>(((pick4 % 4) + 4) % 4)];
      }
      default:
        return hit;
    }
  }
};

}  // namespace plumvale
