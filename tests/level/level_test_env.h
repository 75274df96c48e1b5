/*
 * Gives the level tests a fixture and small builders for table rows and 81-cell board texts.
 * MapData keeps its tables in static members, so rows left by one test would be seen by the next;
 * the fixture therefore resets them both before and after each test. Log lines pass through a sink
 * into the fixture's own vector, which Logged searches by fragment. The row builders fill in
 * defaults, so a test spells out just the fields it is about.
 */
#pragma once
// Shared set-up of the level tests: empty tables, no current level, no hooks, log lines captured.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "level/level_log.h"
#include "level/map_data.h"

namespace plumvale {
// Readable failure output for the table rows.
inline void PrintTo(const PacketGameMapData& row, std::ostream* out) {
  *out << platform::json::WriteRecord(row);
}
inline void PrintTo(const PacketGameLevelData& row, std::ostream* out) {
  *out << platform::json::WriteRecord(row);
}
}  // namespace plumvale

namespace plumvale::testing {

class LevelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetLevelState();
    SetLevelLogSink([this](std::string_view line) { logLines.emplace_back(line); });
  }
  void TearDown() override {
    ResetLevelState();
    // The sink holds a pointer to this fixture, so it has to be removed before the fixture is
    // destroyed; a later log line would otherwise write into a dead vector.
    SetLevelLogSink(nullptr);
  }
  static void ResetLevelState() {
    MapData::dicServerGameData.clear();
    MapData::dicArrayServerMapData.clear();
    MapData::main.reset();
    MapData::MaxEpisode = 1;
  }
  bool Logged(std::string_view fragment) const {
    for (const auto& line : logLines) {
      if (line.find(fragment) != std::string::npos) return true;
    }
    return false;
  }

  std::vector<std::string> logLines;
};

inline PacketGameLevelData LevelRow(int gid, int mapCount, GoalTarget goal = GoalTarget::Score,
                                    std::string collect = "", std::string mode = "") {
  PacketGameLevelData row;
  row.gid = gid;
  row.map_count = mapCount;
  row.game_mode = static_cast<int>(goal);
  row.move_count = 20;
  row.star_point_1 = 100;
  row.star_point_2 = 200;
  row.star_point_3 = 300;
  row.collect_data = std::move(collect);
  row.map_mode = std::move(mode);
  return row;
}

// The default road text stands for a board without gates, and an empty board text is kept as it
// is.
inline PacketGameMapData MapRow(int gid, int mid, std::string board = "") {
  PacketGameMapData row;
  row.gid = gid;
  row.mid = mid;
  row.board_data = std::move(board);
  row.road = "-1-1:-1-1";
  row.drop_block_prob = "25,25,25,25,0,0";
  return row;
}

// 81 cells of the same text.
inline std::string Cells(const std::string& cell) {
  std::string text;
  for (int i = 0; i < 81; ++i) text += (i ? "," : "") + cell;
  return text;
}

// 81 cells of "R" with some cells replaced, by index y * 9 + x.
inline std::string CellsWith(std::vector<std::pair<int, std::string>> cells) {
  std::vector<std::string> all(81, "R");
  for (auto& [index, text] : cells) all[index] = text;
  std::string joined;
  for (int i = 0; i < 81; ++i) joined += (i ? "," : "") + all[i];
  return joined;
}

// Row by row, the order the cell texts use: (4, 8) gives 8 * 9 + 4 = 76. Both coordinates must lie
// in 0..8.
inline int CellIndex(int x, int y) { return y * 9 + x; }

}  // namespace plumvale::testing
