#pragma once

#include <array>

namespace plumvale {

// One analysed match: the anchor cell, the colour and the shape of the lines through it.
struct GameMainSolution {
  int x = 0;
  int y = 0;
  int color = 0;
  int count = 0;
  bool h = false;
  bool v = false;
  int posH = 0;
  int negH = 0;
  int posV = 0;
  int negV = 0;
  int potential = 0;
  int itemBlock51Count = 0;
  int itemBlock41Count = 0;
  int itemBlock33Count = 0;
  int aiBackStoneCount = 0;
  int aiBackStoneNullCount = 0;
  int aiBackStoneIncludeRescueGingerManCount = 0;
  int boxCombinationCount = 0;
  std::array<bool, 4> boxCombinationPos{};
};

}  // namespace plumvale
