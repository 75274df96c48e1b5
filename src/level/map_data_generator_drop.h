#pragma once
// The refill generators of one cell: a fixed list used in turn, or weighted entries at the fixed
// positions of the special-drop code table.

#include <array>
#include <string>

#include "level/map_data_drop_block.h"

namespace plumvale {

inline constexpr int MAX_DROP_LIST = 7;
inline constexpr int MAX_DROP_PROB_LIST = 27;

struct MapDataGeneratorDrop {
  std::array<MapDataDropBlock, MAX_DROP_LIST> dropBlocks{};
  int generatorParseX = 0;
  int generatorParseY = 0;

  MapDataGeneratorDrop() = default;
  MapDataGeneratorDrop(int genX, int genY) : generatorParseX(genX), generatorParseY(genY) {}

  // True while every entry is a plain chip of random colour.
  bool IsAllRandomValue() const;
  // x y "=" the seven codes joined by ":"; empty when every entry is random.
  std::string GetJsonFormat() const;

  friend bool operator==(const MapDataGeneratorDrop&, const MapDataGeneratorDrop&) = default;
};

struct MapDataGeneratorSpecialDrop {
  std::array<MapDataDropProbBlock, MAX_DROP_PROB_LIST> dropBlocks{};
  int generatorParseX = 0;
  int generatorParseY = 0;
  int totalProb = 0;  // sum of the weights, filled when the board is built

  MapDataGeneratorSpecialDrop() = default;
  MapDataGeneratorSpecialDrop(int genX, int genY) : generatorParseX(genX), generatorParseY(genY) {}

  // "GS|" x y "=" code "-" weight for every entry with a weight above 0, joined by ":"; empty
  // when no entry has a weight.
  std::string GetJsonFormat() const;

  friend bool operator==(const MapDataGeneratorSpecialDrop&,
                         const MapDataGeneratorSpecialDrop&) = default;
};

}  // namespace plumvale
