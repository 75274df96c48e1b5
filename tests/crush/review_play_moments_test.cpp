// Special chips set off by the player's own swap, played through the level controller.
#include <string>
#include <tuple>
#include <vector>

#include "board/slot.h"
#include "level/powerup.h"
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

}  // namespace
}  // namespace plumvale
