#pragma once
// Entries of the refill generators.

#include <string_view>

#include "level/chip_type.h"

namespace plumvale {

// One entry of a fixed-list generator. chipColor: 0 a random colour, k the colour k - 1.
struct MapDataDropBlock {
  int chipColor = 0;
  ChipType chipType = ChipType::SimpleChip;

  MapDataDropBlock() = default;
  MapDataDropBlock(ChipType type, int color) : chipColor(color), chipType(type) {}
  // Does not read the text: a plain chip of random colour.
  explicit MapDataDropBlock(std::string_view /*strJson*/) {}

  friend bool operator==(const MapDataDropBlock&, const MapDataDropBlock&) = default;
};

// One entry of a weighted generator; prob 0 means never.
struct MapDataDropProbBlock : MapDataDropBlock {
  int prob = 0;

  MapDataDropProbBlock() = default;
  MapDataDropProbBlock(ChipType type, int color, int p) : MapDataDropBlock(type, color), prob(p) {}

  friend bool operator==(const MapDataDropProbBlock&, const MapDataDropProbBlock&) = default;
};

}  // namespace plumvale
