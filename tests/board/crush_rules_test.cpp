/*
 * Checks the rules behind crushing and refilling through direct calls, without building a board.
 * The crush side turns a hit into a score, a line bomb's turn or a factory choice. The refill side
 * maps target ids to cells, gives the offset at which new chips appear and picks a weighted entry
 * from a number the caller supplies.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "board/crush_rules.h"
#include "board/refill_rules.h"
#include "core/util/side.h"

namespace plumvale {
namespace {

TEST(Score, UnitPlusTwentyPerBlockTimesCombo) {
  EXPECT_EQ(CrushRules::CrushScore(60, 2, 3, false), (60 + 40) * 3);
  EXPECT_EQ(CrushRules::CrushScore(60, 2, 3, true), 100);
  EXPECT_EQ(CrushRules::CrushScore(60, 0, 1, false), 60);
  // A negative block count adds nothing and a combo of 0 counts as 1, so the unit of 120 comes
  // back unchanged.
  EXPECT_EQ(CrushRules::CrushScore(120, -1, 0, false), 120);
  EXPECT_EQ(CrushRules::CrushScore(0, 0, 5, false), 0);
}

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
  const std::array<F, 15> want = {F::None,  F::Bomb,      F::None,      F::Rainbow,     F::HBomb,
                                  F::VBomb, F::None,      F::None,      F::RandomLine,  F::PlusMove,
                                  F::None,  F::BringDown, F::Chameleon, F::OreoCracker, F::None};
  for (int p = 0; p < 15; ++p)
    EXPECT_EQ(CrushRules::PowerupFactory(p), want[static_cast<size_t>(p)]) << p;
  EXPECT_EQ(CrushRules::RandomLineOutcome(2), F::None);
}

TEST(Teleport, TargetIdsCountTwelvePerRow) {
  // Ids count from 1: 13 gives (13 - 1) % 12 = 0 for x and (13 - 1) / 12 = 1 for y.
  EXPECT_EQ(RefillRules::ConvertIDtoPosition(4), (RefillRules::Cell{3, 0}));
  EXPECT_EQ(RefillRules::ConvertIDtoPosition(13), (RefillRules::Cell{0, 1}));
  EXPECT_EQ(RefillRules::ConvertIDtoPosition(1), (RefillRules::Cell{0, 0}));
  EXPECT_EQ(RefillRules::ConvertIDtoPosition(0), (RefillRules::Cell{-1, -1}));
}

TEST(Generator, NewChipsAppearUpstream) {
  EXPECT_EQ(RefillRules::CreateOffset(0), (RefillRules::Vec{0, 68}));
  EXPECT_EQ(RefillRules::CreateOffset(1), (RefillRules::Vec{-68, 0}));
  EXPECT_EQ(RefillRules::CreateOffset(2), (RefillRules::Vec{68, 0}));
  EXPECT_EQ(RefillRules::CreateOffset(3), (RefillRules::Vec{0, -68}));
}

TEST(Generator, WeightedPickSkipsEmptyEntries) {
  const std::array<int32_t, 5> w = {0, 30, 0, 10, 0};
  int counts[5] = {};
  // The weights add up to 40, so taking each r from 0 to 39 once makes the counts equal the
  // weights, with no chance involved.
  for (int r = 0; r < 40; ++r) ++counts[RefillRules::PickWeighted(w, r)];
  EXPECT_EQ(counts[1], 30);
  EXPECT_EQ(counts[3], 10);
  EXPECT_EQ(RefillRules::PickWeighted(std::array<int32_t, 2>{0, 0}, 0), -1);
}

}  // namespace
}  // namespace plumvale
