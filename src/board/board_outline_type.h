#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace plumvale {

// The piece of the board outline at one corner point of the cell grid; the value indexes the
// piece templates.
enum class BoardOutlineType : int32_t {
  Null = -1,
  LT = 0,
  RoundLT = 1,
  RT = 2,
  RoundRT = 3,
  LB = 4,
  RoundLB = 5,
  RB = 6,
  RoundRB = 7,
  HT = 8,
  HB = 9,
  VL = 10,
  VR = 11,
  LT_RB = 12,
  RT_LB = 13,
  LT_Edge = 14,
  RT_Edge = 15,
  LB_Edge = 16,
  RB_Edge = 17,
  Max = 18,
};

// The template of each piece, in BoardOutlineType order.
inline std::array<std::string, 18> DefaultBoardOutlineTemplates() {
  return {"BoardOutline_LT",      "BoardOutline_RoundLT", "BoardOutline_RT",
          "BoardOutline_RoundRT", "BoardOutline_LB",      "BoardOutline_RoundLB",
          "BoardOutline_RB",      "BoardOutline_RoundRB", "BoardOutline_HT",
          "BoardOutline_HB",      "BoardOutline_VL",      "BoardOutline_VR",
          "BoardOutline_LT_RB",   "BoardOutline_RT_LB",   "BoardOutline_LT_Edge",
          "BoardOutline_RT_Edge", "BoardOutline_LB_Edge", "BoardOutline_RB_Edge"};
}

// The four cells around corner point (x, y): upper left (x - 1, y), upper right (x, y), lower
// left (x - 1, y - 1), lower right (x, y - 1).
enum class QuadrantCheckFill : int32_t { LT = 1, RT = 2, LB = 4, RB = 8 };

// The open sides of a cell of a moving or rotating area.
enum class SideCheckFill : int32_t { None = 0, Left = 1, Right = 2, Top = 4, Bottom = 8 };

}  // namespace plumvale
