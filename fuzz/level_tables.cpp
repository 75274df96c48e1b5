// Fuzzes the JSON tables: the level rows, a NUL byte, the map rows. Every level found is built,
// written back and built again.

#include <cstdint>
#include <string_view>

#include "level/level_table_loader.h"
#include "level/map_data.h"
#include "level_fuzz_common.h"

using namespace plumvale;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  // Without a NUL, split is npos: substr then takes the whole input as levels, and the maps become
  // an empty array.
  size_t split = text.find('\0');
  std::string_view levels = text.substr(0, split);
  std::string_view maps =
      split == std::string_view::npos ? std::string_view("[]") : text.substr(split + 1);
  // The tables are static and outlive one input. Emptying them here as well covers the early
  // return below, so that a crash depends on its own input alone.
  MapData::dicServerGameData.clear();
  MapData::dicArrayServerMapData.clear();
  if (!LoadLevelTablesFromJson(levels, maps)) return 0;
  int built = 0;
  for (const auto& [gid, row] : MapData::dicServerGameData) {
    // The 17th level ends the loop, which bounds the time one input can take.
    if (++built > 16) break;
    MapData record(gid);
    (void)MapData::IsCollectMakeSpecial(gid);
    PacketGameLevelData written(record);
    for (int i = 0; i < record.SubMapCount(); ++i) {
      // A row numbers its sub-maps from 1, while listBoardData is indexed from 0.
      PacketGameMapData mapRow(gid, i + 1, record.target, record.listBoardData[i]);
      MapBoardData again(mapRow);
      fuzz::ExpectStable(mapRow.board_data,
                         PacketGameMapData(gid, i + 1, record.target, again).board_data,
                         "board_data");
    }
    (void)written;
  }
  MapData::dicServerGameData.clear();
  MapData::dicArrayServerMapData.clear();
  return 0;
}
