// Special chips set off by the player's own swap, played through the level controller.
#include <string>
#include <tuple>
#include <vector>

#include "board/slot.h"
#include "level/powerup.h"
#include "pieces/blocks/crunky.h"
#include "pieces/blocks/sprite_drink.h"
#include "pieces/chip.h"
#include "support/play_fixture.h"

namespace plumvale {
namespace {

using Cell = std::tuple<int, int, char>;

std::vector<std::string> Rows(const std::vector<Cell>& cells) {
  std::vector<std::string> rows(9, std::string(9, '.'));
  for (const auto& [x, y, c] : cells) rows[static_cast<size_t>(8 - y)][static_cast<size_t>(x)] = c;
  return rows;
}

class ReviewPlayMoments : public test::PlayTest {};

// A purple area bomb at (4, 4) joins a purple line when (3, 5) is swapped down. Its blast takes
// two cells up its column: the chip three cells above survives the turn.
TEST_F(ReviewPlayMoments, AnAreaBombInAMatchBlastsItsDiamondOnly) {
  Start(Level(Rows({{2, 4, 'P'}, {3, 5, 'P'}, {4, 4, 'P'}})));
  ASSERT_NE(Board().AddPowerup(4, 4, Powerup::SimpleBomb, -1), nullptr);
  ASSERT_TRUE(StepUntilTurnEnd());
  ChipRef twoAbove(ChipAt(4, 6));
  ChipRef threeAbove(ChipAt(4, 7));
  ChipRef twoRight(ChipAt(6, 4));
  ChipRef threeRight(ChipAt(7, 4));
  Swap(3, 5, Side::Bottom);
  ASSERT_TRUE(StepUntilTurnEnd());
  EXPECT_FALSE(twoAbove && !twoAbove->destroing);
  EXPECT_FALSE(twoRight && !twoRight->destroing);
  EXPECT_TRUE(threeRight && !threeRight->destroing);
  EXPECT_TRUE(threeAbove && !threeAbove->destroing);
  EXPECT_EQ(Game().gravity + Game().matching + Game().animate, 0);
}

// A horizontal line bomb swapped into a vertical match sweeps its whole row.
TEST_F(ReviewPlayMoments, ALineBombInAMatchSweepsItsRow) {
  Start(Level(Rows({{4, 2, 'P'}, {4, 3, 'P'}})));
  ASSERT_NE(Board().AddPowerup(5, 4, Powerup::ColorHBomb, 5), nullptr);
  ASSERT_TRUE(StepUntilTurnEnd());
  std::vector<ChipRef> row;
  for (int x = 0; x < 9; ++x) row.emplace_back(ChipAt(x, 4));
  ChipRef above(ChipAt(3, 6));
  Swap(5, 4, Side::Left);
  ASSERT_TRUE(StepUntilTurnEnd());
  for (int x = 0; x < 9; ++x)
    EXPECT_FALSE(row[static_cast<size_t>(x)] && !row[static_cast<size_t>(x)]->destroing) << x;
  EXPECT_TRUE(above && !above->destroing);
  EXPECT_GE(Game().Score(), 60 + 8 * 60);
}

// Blockers beside a match take one hit from it, whatever number of its cells touch them.
TEST_F(ReviewPlayMoments, BlockersBesideAMatchTakeOneHit) {
  auto level =
      Level(Rows({{2, 3, 'P'}, {3, 3, 'P'}, {4, 4, 'P'}, {2, 2, '-'}, {3, 2, '-'}, {5, 3, '-'}}));
  MapBoardData& d = level->listBoardData[0];
  d.blocks[2][2] = IBlockType::Crunky_HP3;
  d.blocks[3][2] = static_cast<IBlockType>(SpriteDrink::KindOf(5, 2));
  d.blocks[5][3] = static_cast<IBlockType>(SpriteDrink::KindOf(0, 2));
  Start(level);
  auto* cracker = dynamic_cast<Crunky*>(Board().GetBlock(2, 2));
  auto* purpleDrink = dynamic_cast<SpriteDrink*>(Board().GetBlock(3, 2));
  auto* redDrink = dynamic_cast<SpriteDrink*>(Board().GetBlock(5, 3));
  ASSERT_TRUE(cracker && purpleDrink && redDrink);
  Swap(4, 4, Side::Bottom);
  ASSERT_TRUE(StepUntilTurnEnd());
  EXPECT_EQ(cracker->level, 2);
  EXPECT_EQ(purpleDrink->Level, 1);
  EXPECT_EQ(redDrink->Level, 2);
}

}  // namespace
}  // namespace plumvale
