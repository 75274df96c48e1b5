/*
 * Checks the board's rules as plain functions and tables, without building a board: bomb patterns,
 * scores, powerup factories, teleport and generator cells, and blocker permissions. Inputs go
 * straight in and results are compared with literals, so the tests need no order or shared setup.
 * Where a choice depends on a roll, as in PickWeighted, the roll is an argument, and a loop can
 * run through the outcomes without randomness.
 */
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <utility>

#include "board/crush_rules.h"
#include "board/refill_rules.h"
#include "pieces/blocks/block_rules.h"
#include "pieces/bomb_pattern.h"

namespace plumvale {
namespace {

TEST(AreaBomb, DiamondIsThirteenCellsWithinTwoSteps) {
  std::set<std::pair<int, int>> seen;
  for (auto o : BombPattern::AREA_CELLS) {
    EXPECT_LE(std::abs(o.dx) + std::abs(o.dy), 2);
    seen.insert({o.dx, o.dy});
  }
  // The set drops repeats. Only 1 + 4 + 8 = 13 cells lie within two steps of the centre, so 13
  // distinct ones prove that the diamond has no gap.
  EXPECT_EQ(seen.size(), 13u);
  EXPECT_EQ(BombPattern::AREA_CELLS[0].dx, 0);
  EXPECT_TRUE(BombPattern::IsAreaGroupStart(0));
  EXPECT_TRUE(BombPattern::IsAreaGroupStart(3));
  EXPECT_FALSE(BombPattern::IsAreaGroupStart(2));  // (2,0) continues the right arm's jelly
}

// The coin only matters when both axes are equally long: (1, 1) goes Right with false and Top with
// true. Otherwise the longer axis decides, and (0, 0) has no direction whatever the coin says.
TEST(AreaBomb, BlastDirectionFollowsTheLongerAxis) {
  struct Case {
    int x, y;
    bool coin;
    Side want;
  };
  const Case cases[] = {
      {0, -1, false, Side::Bottom}, {0, -2, true, Side::Bottom}, {0, 2, false, Side::Top},
      {-2, 0, true, Side::Left},    {1, 0, true, Side::Right},   {0, 0, true, Side::Null},
      {0, 0, false, Side::Null},    {1, 1, false, Side::Right},  {1, 1, true, Side::Top},
      {-1, -1, true, Side::Bottom}, {-1, 1, false, Side::Left},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BombPattern::FindRollingDirection(c.x, c.y, c.coin), c.want) << c.x << "," << c.y;
  }
}

// Started at cell 0 of 9, the sweep has one arm: entry 0 stays invalid and entry 1 walks cells 1
// to 8. The starting cell is not reported by these steps.
TEST(LineBomb, SweepFromTheEdgeHitsOneCellPerStep) {
  int hits = 0;
  for (int i = 1; i < 9; ++i) {
    auto step = BombPattern::LineStep(true, 0, i, 9);
    EXPECT_FALSE(step[0].valid);
    ASSERT_TRUE(step[1].valid);
    EXPECT_EQ(step[1].coord, i);
    EXPECT_EQ(step[1].dir, Side::Right);
    ++hits;
  }
  EXPECT_EQ(hits, 8);
}

TEST(LineBomb, SweepFromTheMiddleHitsTwoCellsForFourSteps) {
  for (int i = 1; i < 9; ++i) {
    auto step = BombPattern::LineStep(false, 4, i, 9);
    // From cell 4 of 9 both arms reach the border together: step 4 gives cells 8 and 0, and step 5
    // leaves the board on both sides.
    EXPECT_EQ(step[0].valid, i <= 4);
    EXPECT_EQ(step[1].valid, i <= 4);
    EXPECT_EQ(step[0].dir, Side::Top);
    // Checked for invalid steps too: at step 5 the coordinate is 9, outside the line. Code using a
    // step must therefore look at valid before coord.
    EXPECT_EQ(step[0].coord, 4 + i);
    EXPECT_EQ(step[1].dir, Side::Bottom);
  }
}

// A vertical hit rolls the candy sideways and a horizontal hit rolls it up or down, with the
// second argument choosing between the two ways. A diagonal side comes back unchanged.
TEST(SmallCandy, RollsAcrossTheHit) {
  EXPECT_EQ(BombPattern::CandyRollDirection(Side::Top, 0, 0), Side::Right);
  EXPECT_EQ(BombPattern::CandyRollDirection(Side::Bottom, 1, 0), Side::Left);
  EXPECT_EQ(BombPattern::CandyRollDirection(Side::Left, 0, 0), Side::Top);
  EXPECT_EQ(BombPattern::CandyRollDirection(Side::Right, 1, 0), Side::Bottom);
  std::set<Side> any;
  // With no hit side the third argument decides, and its values 0 to 3 must give four different
  // directions.
  for (int k = 0; k < 4; ++k) any.insert(BombPattern::CandyRollDirection(Side::Null, 0, k));
  EXPECT_EQ(any.size(), 4u);
  EXPECT_EQ(BombPattern::CandyRollDirection(Side::TopLeft, 0, 0), Side::TopLeft);
}

// The last argument switches the combo off: (60 + 2 * 20) * 3 is 300 without it and 100 with it.
TEST(Score, UnitPlusTwentyPerBlockTimesCombo) {
  EXPECT_EQ(CrushRules::CrushScore(60, 2, 3, false), (60 + 40) * 3);
  EXPECT_EQ(CrushRules::CrushScore(60, 2, 3, true), 100);
  EXPECT_EQ(CrushRules::CrushScore(60, 0, 1, false), 60);
  // A negative block count takes nothing off and a combo of 0 counts as 1; used as they are, they
  // would give 100 * 0 = 0.
  EXPECT_EQ(CrushRules::CrushScore(120, -1, 0, false), 120);
  EXPECT_EQ(CrushRules::CrushScore(0, 0, 5, false), 0);
}

// The first flag marks a horizontal bomb and the second a vertical one. A side along the bomb's
// line turns it, a side across the line keeps it, and with neither flag set there is nothing to
// turn.
TEST(LineBomb, TurnsOnlyAlongItsOwnAxis) {
  using T = CrushRules::LineTurn;
  EXPECT_EQ(CrushRules::LineBombTurn(true, false, Side::Right), T::ToVertical);
  EXPECT_EQ(CrushRules::LineBombTurn(true, false, Side::Top), T::Keep);
  EXPECT_EQ(CrushRules::LineBombTurn(false, true, Side::Bottom), T::ToHorizontal);
  EXPECT_EQ(CrushRules::LineBombTurn(false, true, Side::Left), T::Keep);
  EXPECT_EQ(CrushRules::LineBombTurn(false, false, Side::Left), T::Keep);
}

TEST(Powerup, FactoryTable) {
  using F = CrushRules::Factory;
  // The position in this array is the powerup's number, so an entry inserted in the middle shifts
  // the expectation for all that follow.
  const std::array<F, 15> want = {F::None,  F::Bomb,      F::None,      F::Rainbow,     F::HBomb,
                                  F::VBomb, F::None,      F::None,      F::RandomLine,  F::PlusMove,
                                  F::None,  F::BringDown, F::Chameleon, F::OreoCracker, F::None};
  for (int p = 0; p < 15; ++p)
    EXPECT_EQ(CrushRules::PowerupFactory(p), want[static_cast<size_t>(p)]) << p;
  EXPECT_EQ(CrushRules::RandomLineOutcome(2), F::None);
}

// Ids start at 1, so one is subtracted before dividing: 13 becomes 12, which is column 0 of row 1.
// Id 0 names no cell and gives (-1, -1).
TEST(Teleport, TargetIdsCountTwelvePerRow) {
  EXPECT_EQ(RefillRules::ConvertIDtoPosition(4), (RefillRules::Cell{3, 0}));
  EXPECT_EQ(RefillRules::ConvertIDtoPosition(13), (RefillRules::Cell{0, 1}));
  EXPECT_EQ(RefillRules::ConvertIDtoPosition(1), (RefillRules::Cell{0, 0}));
  EXPECT_EQ(RefillRules::ConvertIDtoPosition(0), (RefillRules::Cell{-1, -1}));
}

// Directions 0 and 3 mirror each other on y, and 1 and 2 on x, so a mixed-up pair shows as a wrong
// sign.
TEST(Generator, NewChipsAppearUpstream) {
  EXPECT_EQ(RefillRules::CreateOffset(0), (RefillRules::Vec{0, 68}));
  EXPECT_EQ(RefillRules::CreateOffset(1), (RefillRules::Vec{-68, 0}));
  EXPECT_EQ(RefillRules::CreateOffset(2), (RefillRules::Vec{68, 0}));
  EXPECT_EQ(RefillRules::CreateOffset(3), (RefillRules::Vec{0, -68}));
}

TEST(Generator, WeightedPickSkipsEmptyEntries) {
  const std::array<int32_t, 5> w = {0, 30, 0, 10, 0};
  int counts[5] = {};
  // The weights add up to 40, so running through rolls 0 to 39 once must hit each entry exactly as
  // often as its weight. The loop limit has to follow any change to the weights.
  for (int r = 0; r < 40; ++r) ++counts[RefillRules::PickWeighted(w, r)];
  EXPECT_EQ(counts[1], 30);
  EXPECT_EQ(counts[3], 10);
  // With no weight to pick from the answer is -1, which a caller must check before using it as an
  // index.
  EXPECT_EQ(RefillRules::PickWeighted(std::array<int32_t, 2>{0, 0}, 0), -1);
}

TEST(BlockRules, TableCoversEveryBlockerKindOnce) {
  int covered = 0;
  // The range runs past the last kind, so the gaps count as well: 0, 12 to 14, 20 and 76 to 80
  // must have no rule. A new blocker kind changes the expected sum.
  for (int k = 0; k <= 80; ++k) {
    if (BlockRules::ForKind(k)) ++covered;
  }
  // 1..11, 15..19, 21..75 are blocker kinds.
  EXPECT_EQ(covered, 11 + 5 + 55);
  EXPECT_EQ(BlockRules::ForKind(0), nullptr);
  EXPECT_EQ(BlockRules::ForKind(20), nullptr);
  EXPECT_EQ(BlockRules::ForKind(53)->className, "SpriteDrink");
}

// One row for each way of taking hits. The crane has no column because its answer is false for all
// five classes.
TEST(BlockRules, PermissionsOfTheHitTakers) {
  struct Case {
    std::string_view cls;
    bool hammer, pack, near;
    BlockRules::Hits hits;
  };
  using H = BlockRules::Hits;
  const Case cases[] = {
      {"ChocolateJail", true, true, false, H::OnePerEvent},
      {"FruitsBox", false, false, false, H::None},
      {"Crunky", true, true, true, H::OnePerEvent},
      {"MilkCarton", true, true, false, H::EveryHit},
      {"SpriteDrink", true, true, true, H::OnePerEventInColour},
  };
  for (const Case& c : cases) {
    const auto* r = BlockRules::ForClass(c.cls);
    // ForClass answers with a pointer, so a misspelt class name must stop the test here, before
    // the fields are read.
    ASSERT_NE(r, nullptr) << c.cls;
    EXPECT_EQ(BlockRules::Answer(r->hammer), c.hammer) << c.cls;
    EXPECT_FALSE(BlockRules::Answer(r->candyCrane)) << c.cls;
    EXPECT_EQ(BlockRules::Answer(r->candyPack), c.pack) << c.cls;
    EXPECT_EQ(BlockRules::Answer(r->nearSlot), c.near) << c.cls;
    EXPECT_EQ(r->hits, c.hits) << c.cls;
  }
  const auto* ribbon = BlockRules::ForClass("Ribbon");
  // The ribbon's hammer permission is conditional: its answer follows the second argument, which
  // the classes in the table above are asked without.
  EXPECT_TRUE(BlockRules::Answer(ribbon->hammer, true));
  EXPECT_FALSE(BlockRules::Answer(ribbon->hammer, false));
}

}  // namespace
}  // namespace plumvale
