// Fuzzes the level row's text fields. Lines: goal number, collect_data, map_mode.

#include <cstdint>

#include "level/level_text_util.h"
#include "level/map_data.h"
#include "level_fuzz_common.h"

using namespace plumvale;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto lines = fuzz::Lines(data, size, 3);
  MapData record;
  record.target = static_cast<GoalTarget>(level_text::ParseIntOr0(lines[0]));
  record.ReadCollectData(lines[1]);
  record.ReadMapMode(lines[2]);
  // The raw lines are not compared with these texts, since arbitrary input need not be in written
  // form; only the second write is held against this first one.
  std::string collect = record.GetCollectJsonFormat();
  std::string mode = record.GetParamJsonFormat();
  MapData again;
  // Neither written text carries the goal number, so it is copied over, and before the reads, as
  // for the first record.
  again.target = record.target;
  again.ReadCollectData(collect);
  again.ReadMapMode(mode);
  fuzz::ExpectStable(collect, again.GetCollectJsonFormat(), "collect_data");
  fuzz::ExpectStable(mode, again.GetParamJsonFormat(), "map_mode");
  // The results are dropped: these calls only have to survive whatever goals were parsed.
  for (const auto& goal : record.collectBlocks) (void)goal.GetCollectBlockType();
  (void)record.GetRescueGingerManCount();
  (void)record.GetBringDownCount();
  return 0;
}
