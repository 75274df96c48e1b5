/*
 * Answers whether a chip or collect goal may appear in an episode by comparing the episode number
 * with a per-kind minimum. Each table is built on first use and shared by later calls, and a kind
 * absent from it is refused. Block kinds have a table too, but their check does not consult it.
 */
#include "level/enable_episode.h"

namespace plumvale {

const std::map<ChipType, int>& EnableEpisodeChip::Table() {
  static const std::map<ChipType, int> table = [] {
    std::map<ChipType, int> t;
    // Stops at NumberChocolate, so Empty (15) gets no entry and IsEnable returns false for it in
    // any episode.
    for (int v = static_cast<int>(ChipType::None); v <= static_cast<int>(ChipType::NumberChocolate);
         ++v) {
      t[static_cast<ChipType>(v)] = 0;
    }
    return t;
  }();
  return table;
}

bool EnableEpisodeChip::IsEnable(ChipType kind, int episodeNo) {
  auto it = Table().find(kind);
  return it != Table().end() && episodeNo >= it->second;
}

const std::map<CollectBlockType, int>& EnableEpisodeCollect::Table() {
  static const std::map<CollectBlockType, int> table = [] {
    std::map<CollectBlockType, int> t;
    for (int v = static_cast<int>(CollectBlockType::Null);
         v <= static_cast<int>(CollectBlockType::NumberChocolate); ++v) {
      t[static_cast<CollectBlockType>(v)] = 0;
    }
    return t;
  }();
  return table;
}

bool EnableEpisodeCollect::IsEnable(CollectBlockType kind, int episodeNo) {
  auto it = Table().find(kind);
  return it != Table().end() && episodeNo >= it->second;
}

const std::map<IBlockType, int>& EnableEpisodeBlockType::Table() {
  static const std::map<IBlockType, int> table = [] {
    std::map<IBlockType, int> t;
    for (int v = 0; v < I_BLOCK_TYPE_COUNT; ++v) {
      auto kind = static_cast<IBlockType>(v);
      if (kind == IBlockType::DiggingBlock || kind == IBlockType::GreenSlimeChild ||
          kind == IBlockType::DiggingBlank) {
        continue;
      }
      // Chosen by numeric range, so a kind inserted between these two enumerators would also get
      // 45001.
      bool treasure = v >= static_cast<int>(IBlockType::Digging_HP1_Treasure_G1) &&
                      v <= static_cast<int>(IBlockType::Digging_HP3_Treasure_G3);
      t[kind] = treasure ? 45001 : 0;
    }
    return t;
  }();
  return table;
}

bool EnableEpisodeBlockType::IsEnable(IBlockType, int) { return true; }

}  // namespace plumvale
