#pragma once
// One collect goal of a level: the goal key of the level text and how many to collect.

#include <string>
#include <string_view>

#include "level/collect_block_type.h"

namespace plumvale {

struct MapDataCollectBlock {
  std::string blockType;  // the goal key, empty for no goal
  int count = 0;

  MapDataCollectBlock() = default;
  MapDataCollectBlock(std::string type, int n) : blockType(std::move(type)), count(n) {}

  // key ":" count; empty when the key is empty or the count is 0.
  std::string GetJsonFormat() const;
  CollectBlockType GetCollectBlockType() const { return GetCollectBlockTypeFromString(blockType); }
  static CollectBlockType GetCollectBlockTypeFromString(std::string_view blockType);

  friend bool operator==(const MapDataCollectBlock&, const MapDataCollectBlock&) = default;
};

}  // namespace plumvale
