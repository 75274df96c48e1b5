/*
 * Loads the packed level tables, then builds every level that loads and runs it until the board is
 * at rest, with the counters for falling and matching back at zero.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/slot.h"
#include "level/level_table_loader.h"
#include "pieces/chip.h"
#include "support/board_fixture.h"
#include "support/log_capture.h"
#include "support/self_play.h"

namespace plumvale {
namespace {

class PackedLevels : public test::BoardTest {};

// The levels packed with the app build, fill and settle.
TEST_F(PackedLevels, EveryPackedLevelBuildsFillsAndSettles) {
  ASSERT_TRUE(LoadPackedLevelTables(SourceTableDir()));
  test::LogCapture log;  // blockers of kinds the board cannot make log and stay out
  int built = 0;
  const std::vector<int> gids = test::PackedLevelIds();
  ASSERT_GE(gids.size(), 15u);
  for (int gid : gids) {
    std::shared_ptr<MapData> level = LoadLevelForPlay(gid);
    // Ids without a playable level are skipped; the check on built at the end keeps the test from
    // passing when all of them are.
    if (!level) continue;
    SCOPED_TRACE("level " + std::to_string(gid));
    ASSERT_TRUE(Build(level, static_cast<uint32_t>(gid)));
    ++built;
    int cells = 0, chips = 0;
    for (int x = 0; x < 9; ++x) {
      for (int y = 0; y < 9; ++y) {
        // Levels may have holes, where GetSlot gives null. Chips are counted before any stepping,
        // so Build itself must have placed some.
        if (Slot* s = Board().GetSlot(x, y)) {
          ++cells;
          chips += s->GetChip() != nullptr ? 1 : 0;
        }
      }
    }
    EXPECT_GT(cells, 0);
    EXPECT_GT(chips, 0);
    ASSERT_TRUE(StepUntilSettled(300));
    EXPECT_EQ(Game().gravity, 0);
    EXPECT_EQ(Game().matching, 0);
    EXPECT_FALSE(Game().isLockDrop);
  }
  EXPECT_GE(built, 1);
}

}  // namespace
}  // namespace plumvale
