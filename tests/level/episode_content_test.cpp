// The levels packed with the app: every level can be won with what its board holds, and the
// swap each tutorial shows does what it teaches. The levels whose boards act after every turn are
// held by their own soak test.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "level/drop_direction.h"
#include "level/level_table_loader.h"
#include "level/map_data.h"
#include "level_test_env.h"

namespace plumvale {
namespace {

using EpisodeContent = testing::LevelTest;

int CountBlocks(const MapData& level, IBlockType kind) {
  int n = 0;
  for (const auto& board : level.listBoardData) {
    for (int x = 0; x < 9; ++x) {
      for (int y = 0; y < 9; ++y) n += board.slots[x][y] && board.blocks[x][y] == kind;
    }
  }
  return n;
}

// Length of the run of colour `code` through (x, y), along (dx, dy), counting only fixed chips.
int ColourRun(const MapBoardData& board, int x, int y, int dx, int dy, int code) {
  int n = 1;
  for (int s : {1, -1}) {
    for (int i = 1; board.GetSlot(x + s * i * dx, y + s * i * dy) &&
                    board.GetChip(x + s * i * dx, y + s * i * dy) == code;
         ++i) {
      ++n;
    }
  }
  return n;
}

// The last level of the second episode.
constexpr int LAST_LEVEL = 90;

// The gentle start and the levels that bring in the goals, blockers and board kinds one at a
// time, then mix them.
std::vector<int> EpisodeLevels() {
  std::vector<int> gids;
  for (int gid = 1; gid <= 10; ++gid) gids.push_back(gid);
  for (int gid = 19; gid <= LAST_LEVEL; ++gid) gids.push_back(gid);
  return gids;
}

// A generator of either kind (a fixed list or weights) on the cell.
bool HasGenerator(const MapBoardData& board, int x, int y) {
  return board.dicGeneratorDropBlock.contains(BoardPosition(x, y)) ||
         board.dicGeneratorSpecialDropBlock.contains(BoardPosition(x, y));
}

// The neighbour a chip leaving (x, y) along its drop direction enters, and the way back.
std::pair<int, int> Step(DropDirection d) {
  switch (d) {
    case DropDirection::Right:
      return {1, 0};
    case DropDirection::Left:
      return {-1, 0};
    case DropDirection::Up:
      return {0, 1};
    default:
      return {0, -1};
  }
}

// A cell that chips do not fall into from a neighbour must make its own: on a board whose chips
// fall sideways or up, the first cell of every such run holds a generator.
void ExpectSidewaysRunsRefill(const MapBoardData& board) {
  for (int x = 0; x < 9; ++x) {
    for (int y = 0; y < 9; ++y) {
      if (!board.slots[x][y] || board.dropDirection[x][y] == DropDirection::Down) continue;
      if (board.blocks[x][y] != IBlockType::None) continue;
      const auto [dx, dy] = Step(board.dropDirection[x][y]);
      const int ux = x - dx, uy = y - dy;
      const bool fed =
          board.GetSlot(ux, uy) && board.dropDirection[ux][uy] == board.dropDirection[x][y];
      if (!fed) {
        EXPECT_TRUE(HasGenerator(board, x, y)) << "cell " << x << "," << y;
      }
    }
  }
}

// The crunky blocks a goal key stands for: "O2" any of them, "O2.h" those of h hit points.
int CountCrunky(const MapData& level, const std::string& key) {
  if (key != "O2") return CountBlocks(level, MapData::GetBlockTypeFromString(key));
  return CountBlocks(level, IBlockType::Crunky_HP1) + CountBlocks(level, IBlockType::Crunky_HP2) +
         CountBlocks(level, IBlockType::Crunky_HP3);
}

bool HasFixedLine(const MapBoardData& board) {
  for (int x = 0; x < 9; ++x) {
    for (int y = 0; y < 9; ++y) {
      int code = board.GetChip(x, y);
      if (!board.GetSlot(x, y) || code < 1 || code > 6) continue;
      if (ColourRun(board, x, y, 1, 0, code) >= 3 || ColourRun(board, x, y, 0, 1, code) >= 3)
        return true;
    }
  }
  return false;
}

TEST_F(EpisodeContent, EveryLevelCanBeWon) {
  ASSERT_TRUE(LoadPackedLevelTables(SourceTableDir()));
  for (int gid : EpisodeLevels()) {
    SCOPED_TRACE(gid);
    auto level = LoadLevelForPlay(gid);
    ASSERT_NE(level, nullptr);
    const MapBoardData& board = level->listBoardData.at(0);
    int goals = 0;
    for (const auto& goal : level->collectBlocks) {
      if (goal.blockType.empty() || goal.count <= 0) continue;
      ++goals;
      CollectBlockType kind = goal.GetCollectBlockType();
      ASSERT_NE(kind, CollectBlockType::Null) << goal.blockType;
      int value = static_cast<int>(kind);
      if (value >= 0 && value <= 5) {
        EXPECT_GT(board.dropBlockProb[value], 0) << "colour goal without that colour";
      }
      // pastry bags shoot the jails of their level's goal
      if (kind == CollectBlockType::ChocolateJail &&
          CountBlocks(*level, IBlockType::PastryBag) == 0) {
        EXPECT_LE(goal.count, CountBlocks(*level, IBlockType::ChocolateJail));
      }
      if (kind == CollectBlockType::Crunky) {
        EXPECT_EQ(goal.count, CountCrunky(*level, goal.blockType));
      }
    }
    EXPECT_GE(goals, 1) << "a level without a collect goal is never won";
    // every column refills from its top cell
    ExpectSidewaysRunsRefill(board);
    for (int x = 0; x < 9; ++x) {
      for (int y = 8; y >= 0; --y) {
        if (!board.slots[x][y]) continue;
        if (board.dropDirection[x][y] != DropDirection::Down) break;
        if (board.blocks[x][y] == IBlockType::None ||
            board.blocks[x][y] == IBlockType::ChocolateJail) {
          EXPECT_TRUE(HasGenerator(board, x, y)) << "column " << x;
        }
        break;
      }
    }
    EXPECT_FALSE(HasFixedLine(board));
    EXPECT_GE(level->moveCount, 15);
    EXPECT_LT(level->scorePoint[0], level->scorePoint[1]);
    EXPECT_LT(level->scorePoint[1], level->scorePoint[2]);
  }
}

TEST_F(EpisodeContent, TutorialSwapsMatch) {
  ASSERT_TRUE(LoadPackedLevelTables(SourceTableDir()));
  int tutorials = 0;
  for (int gid : EpisodeLevels()) {
    SCOPED_TRACE(gid);
    auto level = LoadLevelForPlay(gid);
    ASSERT_NE(level, nullptr);
    MapBoardData board = level->listBoardData.at(0);
    if (board.tutorial1X < 0) continue;
    ++tutorials;
    int ax = board.tutorial1X, ay = board.tutorial1Y, bx = board.tutorial2X, by = board.tutorial2Y;
    ASSERT_EQ(std::abs(ax - bx) + std::abs(ay - by), 1) << "the swap is between neighbours";
    ASSERT_TRUE(board.GetSlot(ax, ay) && board.GetSlot(bx, by));
    bool specials = board.powerUps[ax][ay] != 0 && board.powerUps[bx][by] != 0;
    if (specials) continue;  // two specials swapped together always set off their combination
    std::swap(board.chips[ax][ay], board.chips[bx][by]);
    int code = board.chips[bx][by];
    ASSERT_GE(code, 1);
    int across = ColourRun(board, bx, by, 1, 0, code);
    int down = ColourRun(board, bx, by, 0, 1, code);
    EXPECT_GE(std::max(across, down), 3);
    // what each early level teaches: a line bomb from four, an area bomb from a crossing, a
    // rainbow from five
    switch (gid) {
      case 2:
        EXPECT_EQ(across, 4);
        break;
      case 3:
        EXPECT_EQ(down, 4);
        break;
      case 4:
        EXPECT_TRUE(across == 3 && down == 3);
        break;
      case 5:
        EXPECT_EQ(across, 5);
        break;
      default:
        break;
    }
  }
  EXPECT_GE(tutorials, 6);
}

}  // namespace
}  // namespace plumvale
