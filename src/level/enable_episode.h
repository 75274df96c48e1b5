#pragma once
// The first episode in which each chip, collect goal and block kind may be used.

#include <map>

#include "level/chip_type.h"
#include "level/collect_block_type.h"
#include "level/i_block_type.h"

namespace plumvale {

struct EnableEpisodeChip {
  static const std::map<ChipType, int>& Table();
  static bool IsEnable(ChipType kind, int episodeNo);
};

struct EnableEpisodeCollect {
  static const std::map<CollectBlockType, int>& Table();
  static bool IsEnable(CollectBlockType kind, int episodeNo);
};

struct EnableEpisodeBlockType {
  static const std::map<IBlockType, int>& Table();
  // Every block kind is allowed everywhere; the table is kept for the editor's listing.
  static bool IsEnable(IBlockType kind, int episodeNo);
};

}  // namespace plumvale
