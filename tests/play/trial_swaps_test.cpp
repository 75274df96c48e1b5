// The swaps the self-playing start offers: only those a drag on the board really makes.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "level/i_block_type.h"
#include "level/powerup.h"
#include "play/animation_assistant.h"
#include "play/trial_swaps.h"
#include "support/play_fixture.h"

namespace plumvale {
namespace {

struct RefusedSwapCase {
  const char* name;
  bool bombs;  // the two cells hold line bombs, else the moving purple makes a line
  // Turns the board where the swap of (3, 4) with (4, 4) is offered into one that refuses it.
  void (*refuse)(MapBoardData&);
};

class TrialSwaps : public test::PlayTest, public ::testing::WithParamInterface<RefusedSwapCase> {
 protected:
  static bool Offers(int x, int y, int nx, int ny) {
    const std::vector<TrialSwap> found = FindLineMakingSwaps();
    return std::any_of(found.begin(), found.end(), [&](const TrialSwap& s) {
      return s.x == x && s.y == y && s.nx == nx && s.ny == ny;
    });
  }
  // Drags the chip at (x, y) right, as the self-playing start does; true when a swap began.
  bool DragRightStartsASwap(int x, int y) {
    const int before = AnimationAssistant::main->swapStarts;
    pointer->Drag(x, y, 40.0f, 0.0f);
    app.StepFrames(2);
    return AnimationAssistant::main->swapStarts > before;
  }
  // Line bombs on (3, 4) and (4, 4), or a purple at (4, 4) that lines up with the purples of
  // (1, 4) and (2, 4) when it moves left; refused or not.
  void StartWith(bool refused) {
    auto level = Level(test::Rows({{1, 4, 'P'}, {2, 4, 'P'}, {4, 4, 'P'}, {1, 8, 'R'}}));
    MapBoardData& b = level->listBoardData[0];
    if (GetParam().bombs) {
      b.powerUps[3][4] = static_cast<int>(Powerup::ColorHBomb);
      b.powerUps[4][4] = static_cast<int>(Powerup::ColorVBomb);
    }
    if (refused) GetParam().refuse(b);
    Start(level);
  }
};

TEST_P(TrialSwaps, TheSwapIsOfferedAndTakenOnAnOpenBoard) {
  StartWith(false);
  EXPECT_TRUE(Offers(3, 4, 4, 4));
  EXPECT_TRUE(DragRightStartsASwap(3, 4));
}

TEST_P(TrialSwaps, NoSwapIsOfferedThatTheBoardRefuses) {
  StartWith(true);
  EXPECT_FALSE(Offers(3, 4, 4, 4));
  EXPECT_FALSE(DragRightStartsASwap(3, 4));
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, TrialSwaps,
    ::testing::Values(RefusedSwapCase{"LineBombsSplitByAWall", true,
                                      [](MapBoardData& b) { b.wallsV[3][4] = true; }},
                      RefusedSwapCase{
                          "AChipHeldByAJail", false,
                          [](MapBoardData& b) { b.blocks[4][4] = IBlockType::ChocolateJail; }}),
    [](const ::testing::TestParamInfo<RefusedSwapCase>& info) { return info.param.name; });

}  // namespace
}  // namespace plumvale
