// Reading and writing the level text: 1,400 levels of five sub-boards each, the size of a large
// level table. Reports levels per second.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "level/level_log.h"
#include "level/map_data.h"
#include "level/packet_game_level_data.h"
#include "level/packet_game_map_data.h"
#include "logged_errors.h"

namespace {

using namespace plumvale;

constexpr int LEVELS = 1400;
constexpr int SUB_BOARDS = 5;

// The map rows of the test fixtures, used in turn as the sub-boards of the synthetic levels.
std::vector<PacketGameMapData> FixtureMaps() {
  std::vector<PacketGameMapData> maps;
  auto dir = std::filesystem::path(PLUMVALE_SOURCE_DIR) / "tests" / "fixtures" / "levels";
  for (const auto& file : std::filesystem::directory_iterator(dir)) {
    std::ifstream in(file.path());
    std::stringstream text;
    text << in.rdbuf();
    auto json = platform::json::Json::parse(text.str(), nullptr, false);
    if (json.is_discarded()) continue;
    for (const auto& row : json.at("maps")) maps.push_back(row.get<PacketGameMapData>());
  }
  return maps;
}

// The three benchmarks share these tables, and the library may call each of them several times, so
// the static flag lets only the first call fill them. Later calls return at once, outside the
// timed loops.
void FillTables() {
  static bool filled = false;
  if (filled) return;
  filled = true;
  SetLevelLogSink([](std::string_view) {});
  auto samples = FixtureMaps();
  std::vector<PacketGameLevelData> levels;
  std::vector<PacketGameMapData> maps;
  for (int gid = 1; gid <= LEVELS; ++gid) {
    PacketGameLevelData level;
    level.gid = gid;
    level.map_count = SUB_BOARDS;
    level.game_mode = static_cast<int>(GoalTarget::BringDown);
    // All levels carry the same goal and mode text, so they differ only in their map rows.
    level.collect_data = "N1:10,O1:5,N0D:3";
    level.map_mode = "ReducingMoveCount:2,KeepShow:3,Prob:33/33/34";
    levels.push_back(level);
    for (int mid = 1; mid <= SUB_BOARDS; ++mid) {
      // The index runs on without gaps from level to level: level 1 takes 6 to 10, level 2 starts
      // at 11, each wrapped by the sample count. At least one sample is needed, as the count is
      // the divisor.
      PacketGameMapData row = samples[(gid * SUB_BOARDS + mid) % samples.size()];
      // The copied row still has its fixture's keys; these two lines tie it to the synthetic level
      // and sub-board.
      row.gid = gid;
      row.mid = mid;
      maps.push_back(row);
    }
  }
  MapData::ReceiveServerGameData(levels);
  MapData::ReceiveServerMapData(maps);
}

// One iteration constructs every level from the tables by its gid, so the reported time is for all
// 1,400 and not for one.
void ReadLevels(benchmark::State& state) {
  bench::ErrorsDuring errors(state);
  FillTables();
  for (auto _ : state) {
    for (int gid = 1; gid <= LEVELS; ++gid) {
      MapData record(gid);
      benchmark::DoNotOptimize(record.listBoardData.data());
    }
  }
  // LEVELS is the work of a single iteration; this flag multiplies it by the iterations before
  // dividing by the time. Ten iterations in 2 s would give 7,000 levels per second.
  state.counters["levels_per_second"] =
      benchmark::Counter(LEVELS, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(ReadLevels)->Unit(benchmark::kMillisecond);

void WriteLevels(benchmark::State& state) {
  bench::ErrorsDuring errors(state);
  FillTables();
  std::vector<MapData> records;
  // The records are read before the loop, so only the writing is timed.
  for (int gid = 1; gid <= LEVELS; ++gid) records.emplace_back(gid);
  for (auto _ : state) {
    for (const auto& record : records) {
      PacketGameLevelData level(record);
      benchmark::DoNotOptimize(level.collect_data.data());
      for (int i = 0; i < record.SubMapCount(); ++i) {
        // Sub-boards are numbered from 1 in the rows but from 0 in listBoardData, hence i + 1
        // beside [i].
        PacketGameMapData row(record.gid, i + 1, record.target, record.listBoardData[i]);
        benchmark::DoNotOptimize(row.board_data.data());
      }
    }
  }
  state.counters["levels_per_second"] =
      benchmark::Counter(LEVELS, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(WriteLevels)->Unit(benchmark::kMillisecond);

// The round trip: each record is read afresh inside the timed loop and written back at once, so
// the cost covers both halves.
void ReadWriteLevels(benchmark::State& state) {
  bench::ErrorsDuring errors(state);
  FillTables();
  for (auto _ : state) {
    for (int gid = 1; gid <= LEVELS; ++gid) {
      MapData record(gid);
      PacketGameLevelData level(record);
      benchmark::DoNotOptimize(level.map_mode.data());
      for (int i = 0; i < record.SubMapCount(); ++i) {
        PacketGameMapData row(record.gid, i + 1, record.target, record.listBoardData[i]);
        benchmark::DoNotOptimize(row.board_data.data());
      }
    }
  }
  state.counters["levels_per_second"] =
      benchmark::Counter(LEVELS, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(ReadWriteLevels)->Unit(benchmark::kMillisecond);

}  // namespace
