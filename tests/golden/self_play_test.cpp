// Every packed level played by itself with a few seeds, each game's result line held against the
// recorded table in self_play.txt. A change to the rules, the board or the timing that moves any
// game shows here as the games it moved. When the change is meant, re-record the table:
//   PLUMVALE_GOLDEN_RECORD=1 ctest --test-dir build -R SelfPlayGolden

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "level/level_table_loader.h"
#include "play/busy_watchdog.h"
#include "support/log_capture.h"
#include "support/self_play.h"

namespace plumvale::test {
namespace {

const std::filesystem::path GOLDEN_FILE =
    std::filesystem::path(PLUMVALE_TEST_DIR) / "golden" / "self_play.txt";

const char* const HEADER =
    "# level <gid> seed <seed>: the result line of the level played by itself (tests/support/\n"
    "# self_play.h). Re-record: PLUMVALE_GOLDEN_RECORD=1 ctest --test-dir build -R "
    "SelfPlayGolden\n";

bool Recording() {
  const char* v = std::getenv("PLUMVALE_GOLDEN_RECORD");
  return v != nullptr && std::string(v) == "1";
}

std::string Key(int gid, uint32_t seed) {
  return "level " + std::to_string(gid) + " seed " + std::to_string(seed);
}

// key -> result line of the recorded table.
std::map<std::string, std::string> ParseTable(const std::string& text) {
  std::map<std::string, std::string> table;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const auto colon = line.find(": ");
    if (colon == std::string::npos) continue;
    table[line.substr(0, colon)] = line.substr(colon + 2);
  }
  return table;
}

std::string ReadAll(int fd) {
  std::string text;
  char buf[4096];
  ::lseek(fd, 0, SEEK_SET);
  for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
  return text;
}

// Game order: by level, then seed.
std::string WriteTable(const std::map<std::string, std::string>& table) {
  std::vector<std::pair<std::pair<int, uint32_t>, std::string>> rows;
  for (const auto& [key, line] : table) {
    int gid = 0;
    unsigned seed = 0;
    std::sscanf(key.c_str(), "level %d seed %u", &gid, &seed);
    rows.push_back({{gid, seed}, key + ": " + line});
  }
  std::sort(rows.begin(), rows.end());
  std::string text = HEADER;
  for (const auto& row : rows) text += row.second + "\n";
  return text;
}

// Changes the table file under a lock: ctest runs the games as parallel processes.
template <typename Edit>
void EditTableFile(Edit edit) {
  const int fd = ::open(GOLDEN_FILE.c_str(), O_RDWR | O_CREAT, 0644);
  ASSERT_GE(fd, 0) << "cannot open " << GOLDEN_FILE;
  ::flock(fd, LOCK_EX);
  auto table = ParseTable(ReadAll(fd));
  edit(table);
  const std::string text = WriteTable(table);
  ASSERT_EQ(::ftruncate(fd, 0), 0);
  ASSERT_EQ(::pwrite(fd, text.data(), text.size(), 0), static_cast<ssize_t>(text.size()));
  ::flock(fd, LOCK_UN);
  ::close(fd);
}

void RecordLine(const std::string& key, const std::string& line) {
  EditTableFile([&](std::map<std::string, std::string>& table) { table[key] = line; });
}

std::map<std::string, std::string> RecordedTable() {
  std::ifstream in(GOLDEN_FILE);
  std::stringstream text;
  text << in.rdbuf();
  return ParseTable(text.str());
}

struct Game {
  int gid;
  uint32_t seed;
};

std::vector<Game> TableGames() {
  std::vector<Game> games;
  for (int gid : PackedLevelIds()) {
    for (uint32_t seed : SELF_PLAY_SEEDS) games.push_back({gid, seed});
  }
  return games;
}

class SelfPlayGolden : public ::testing::TestWithParam<Game> {
 protected:
  void SetUp() override {
    BusyWatchdog::onStall.Set([](const std::string& report) { ADD_FAILURE() << report; });
  }
  void TearDown() override { BusyWatchdog::onStall.Reset(); }
};

TEST_P(SelfPlayGolden, PlaysAsRecorded) {
  const Game g = GetParam();
  const std::string key = Key(g.gid, g.seed);
  std::optional<SelfPlayResult> result;
  {
    LogCapture quiet;  // a whole game's log lines tell nothing here
    ASSERT_TRUE(LoadPackedLevelTables(SourceTableDir()));
    result = PlayLevelByItself(g.gid, g.seed);
  }
  ASSERT_TRUE(result) << key << " is not in the level tables";
  if (Recording()) {
    RecordLine(key, result->line);
    return;
  }
  const auto table = RecordedTable();
  const auto it = table.find(key);
  ASSERT_NE(it, table.end()) << key << " has no line in " << GOLDEN_FILE
                             << "\n  played: " << result->line
                             << "\nRecord it with PLUMVALE_GOLDEN_RECORD=1.";
  EXPECT_TRUE(result->line == it->second)
      << key << " played differently from the recorded game\n  recorded: " << it->second
      << "\n  played:   " << result->line
      << "\nIf the change is meant, re-record with PLUMVALE_GOLDEN_RECORD=1 (see the README).";
}

INSTANTIATE_TEST_SUITE_P(PackedLevels, SelfPlayGolden, ::testing::ValuesIn(TableGames()),
                         [](const ::testing::TestParamInfo<Game>& info) {
                           return "level" + std::to_string(info.param.gid) + "_seed" +
                                  std::to_string(info.param.seed);
                         });

// A level whose board once offered the self-playing start only a swap across a wall: asked for
// again and again, refused each time, the game ran into the frame limit. Every offered swap is
// one the board takes, so the game ends.
TEST(SelfPlay, EndsWhereTheBoardOnceRefusedTheOnlyOfferedSwap) {
  std::optional<SelfPlayResult> result;
  {
    LogCapture quiet;
    ASSERT_TRUE(LoadPackedLevelTables(SourceTableDir()));
    result = PlayLevelByItself(11, 110);
  }
  ASSERT_TRUE(result);
  EXPECT_EQ(result->line.find("outcome=playing"), std::string::npos) << result->line;
}

// Lines of levels or seeds no longer played would hide a table that stopped covering them.
TEST(SelfPlayGoldenTable, HoldsExactlyThePlayedGames) {
  std::vector<std::string> want, have;
  for (const Game& g : TableGames()) want.push_back(Key(g.gid, g.seed));
  if (Recording()) {
    // Drops the lines of games no longer played; the games write their own.
    EditTableFile([&](std::map<std::string, std::string>& table) {
      std::erase_if(table, [&](const auto& row) {
        return std::find(want.begin(), want.end(), row.first) == want.end();
      });
    });
    return;
  }
  for (const auto& [key, line] : RecordedTable()) have.push_back(key);
  EXPECT_FALSE(want.empty()) << "no packed levels found";
  std::string missing, extra;
  for (const auto& key : want) {
    if (std::find(have.begin(), have.end(), key) == have.end()) missing += "\n  " + key;
  }
  for (const auto& key : have) {
    if (std::find(want.begin(), want.end(), key) == want.end()) extra += "\n  " + key;
  }
  EXPECT_TRUE(missing.empty() && extra.empty())
      << GOLDEN_FILE << " does not hold the games played (packed levels x seeds)"
      << (missing.empty() ? "" : "\nnot recorded:") << missing
      << (extra.empty() ? "" : "\nno longer played:") << extra
      << "\nRe-record with PLUMVALE_GOLDEN_RECORD=1.";
}

}  // namespace
}  // namespace plumvale::test
