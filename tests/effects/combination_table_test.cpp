// Every pair of the combination table, swapped at a corner and at the centre of a 9 x 9 board:
// which cells are hit, in which order and with which waits, the score, and the board handed back.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "effects/bomb_mix_effect.h"
#include "effects/effects_fixture.h"
#include "play/score_manager.h"

namespace plumvale {
namespace {

using test::EffectsTest;

constexpr int BLUE = 4;
constexpr int PURPLE = 5;
// Purple plain chips of the rainbow rows, away from both swap places.
const std::vector<std::tuple<int, int, int>> PURPLES = {
    {0, 8, PURPLE}, {8, 8, PURPLE}, {8, 2, PURPLE}};

struct PairCase {
  const char* name;
  Powerup dragged;  // A, from the right neighbour of the target
  int draggedColour;
  Powerup onto;  // B, in the target cell
  int ontoColour;
  // The step of the pattern that hits offset (dx, dy) from the target; -1 when none does.
  std::function<int(int dx, int dy)> step;
  double firstHit;  // seconds from the combination to step 0
  double stepWait;
  bool sourceHit;      // the dragged chip's cell is hit (it has refilled by then)
  bool scoredPerCell;  // every hit scores one unit (no bomb of its own goes off)
};

int Manhattan(int dx, int dy) { return std::max(std::abs(dx), std::abs(dy)); }

const PairCase CASES[] = {
    {"HBombOntoVBomb", Powerup::ColorHBomb, BLUE, Powerup::ColorVBomb, PURPLE,
     [](int dx, int dy) { return (dx == 0) != (dy == 0) ? Manhattan(dx, dy) - 1 : -1; }, 0.15, 0.04,
     false, true},
    {"HBombOntoHBomb", Powerup::ColorHBomb, BLUE, Powerup::ColorHBomb, PURPLE,
     [](int dx, int dy) { return (dx == 0) != (dy == 0) ? Manhattan(dx, dy) - 1 : -1; }, 0.15, 0.04,
     false, true},
    {"VBombOntoVBomb", Powerup::ColorVBomb, BLUE, Powerup::ColorVBomb, PURPLE,
     [](int dx, int dy) { return (dx == 0) != (dy == 0) ? Manhattan(dx, dy) - 1 : -1; }, 0.15, 0.04,
     false, true},
    {"BombOntoHBomb", Powerup::SimpleBomb, BLUE, Powerup::ColorHBomb, PURPLE,
     [](int dx, int dy) { return std::abs(dy) <= 1 && (dx != 0 || dy != 0) ? std::abs(dx) : -1; },
     0.3, 0.05, true, true},
    {"VBombOntoBomb", Powerup::ColorVBomb, BLUE, Powerup::SimpleBomb, PURPLE,
     [](int dx, int dy) { return std::abs(dx) <= 1 && (dx != 0 || dy != 0) ? std::abs(dy) : -1; },
     0.3, 0.05, true, true},
    {"BombOntoBomb", Powerup::SimpleBomb, BLUE, Powerup::SimpleBomb, PURPLE,
     [](int dx, int dy) { return Manhattan(dx, dy) <= 2 ? 0 : -1; }, 0.45, 0.0, true, true},
    {"TwoRainbows", Powerup::RainbowBomb, -1, Powerup::RainbowBomb, -1,
     [](int dx, int dy) {
       const double d = std::sqrt(static_cast<double>(dx * dx + dy * dy));
       return std::max(1, static_cast<int>(std::ceil(d - 1e-9))) - 1;
     },
     2.62, 0.1, false, true},
    // A plain purple chip dragged onto a rainbow: the effect and every purple chip.
    {"ChipOntoRainbow", Powerup::None, PURPLE, Powerup::RainbowBomb, -1, nullptr, 0.0, 0.0, false,
     true},
    {"RainbowOntoBomb", Powerup::RainbowBomb, -1, Powerup::SimpleBomb, PURPLE, nullptr, 0.0, 0.0,
     false, false},
    {"RainbowOntoHBomb", Powerup::RainbowBomb, -1, Powerup::ColorHBomb, PURPLE, nullptr, 0.0, 0.0,
     false, false},
    {"VBombOntoRainbow", Powerup::ColorVBomb, PURPLE, Powerup::RainbowBomb, -1, nullptr, 0.0, 0.0,
     false, false},
};

struct Place {
  const char* name;
  int x, y;
  // Waits of the line and bomb patterns here: distinct moments at which cells are hit.
};
const Place PLACES[] = {{"Corner", 0, 0}, {"Centre", 4, 4}};

class CombinationTable : public EffectsTest,
                         public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(CombinationTable, HitsItsPatternAndHandsTheBoardBack) {
  const PairCase& pc = CASES[std::get<0>(GetParam())];
  const Place& place = PLACES[std::get<1>(GetParam())];
  const int tx = place.x, ty = place.y, sx = place.x + 1, sy = place.y;
  const bool rainbowRow = pc.step == nullptr;
  Start(SpecialLevel({{sx, sy, pc.dragged, pc.draggedColour}, {tx, ty, pc.onto, pc.ontoColour}},
                     rainbowRow ? PURPLES : std::vector<std::tuple<int, int, int>>{}));
  ASSERT_TRUE(StepUntilTurnEnd());
  const int scoreBefore = Game().Score();
  const int movesBefore = Game().MoveCount();

  BombMixEffect* fx = SwapIntoMix(sx, sy, Side::Left, tx, ty);
  ASSERT_NE(fx, nullptr) << pc.name;
  ChipRef effect(fx);
  double refilledAt = -1.0;
  // The score of the pattern itself: cascades of the refill may add theirs before the end.
  int scoreOfHits = 0;
  size_t hitsBefore = 0;
  for (int i = 0; i < 1500 && effect; ++i) {
    app.StepFrames(1);
    Record(origin);
    if (refilledAt < 0.0 && ChipAt(sx, sy) != nullptr) refilledAt = Now() - origin;
    if (hits.size() != hitsBefore) scoreOfHits = Game().Score() - scoreBefore;
    hitsBefore = hits.size();
  }
  ASSERT_FALSE(effect) << pc.name << " never ended";
  const int scored = Game().Score() - scoreBefore;
  const int unit = ScoreManager::Instance().GetScoreUnit(ScoreType::ChipCrushByItemBlock);

  if (!rainbowRow) {
    // Every cell of the pattern, at the time of its step, and nothing else.
    int expected = 0;
    for (int x = 0; x < 9; ++x) {
      for (int y = 0; y < 9; ++y) {
        const int step = pc.step(x - tx, y - ty);
        const bool source = x == sx && y == sy;
        const Hit* h = HitAt(x, y);
        if (step < 0 || (source && !pc.sourceHit)) {
          EXPECT_EQ(h, nullptr) << pc.name << " hit " << x << "," << y;
          continue;
        }
        ++expected;
        ASSERT_NE(h, nullptr) << pc.name << " missed " << x << "," << y;
        EXPECT_NEAR(h->at, Frames(pc.firstHit) + step * Frames(pc.stepWait), 0.021)
            << pc.name << " at " << x << "," << y;
      }
    }
    EXPECT_EQ(static_cast<int>(hits.size()), expected);
  } else {
    for (const auto& [x, y, colour] : PURPLES) EXPECT_NE(HitAt(x, y), nullptr) << pc.name;
  }
  if (pc.scoredPerCell) {
    EXPECT_EQ(scoreOfHits, static_cast<int>(hits.size()) * unit) << pc.name;
  }
  EXPECT_GT(scored, 0);
  // The dragged chip's cell takes part in gravity again 0.24 s after the combination.
  EXPECT_GE(refilledAt < 0.0 ? 99.0 : refilledAt, 0.24 - 1e-6) << pc.name;

  ASSERT_TRUE(StepUntilTurnEnd(3000)) << Game().BusyReport();
  EXPECT_TRUE(CountersIdle()) << Game().BusyReport();
  EXPECT_NE(ChipAt(sx, sy), nullptr) << "the dragged chip's cell never refilled";
  EXPECT_NE(ChipAt(tx, ty), nullptr) << "the effect's cell never refilled";
  EXPECT_EQ(Game().MoveCount(), movesBefore - 1);
}

// The waits the Part's edge cases name: two line bombs step 8 times from a corner, 4 from the
// centre (the steps past the nearer edges have no cell on either side and pass at once).
TEST_F(EffectsTest, TwoLineBombsWaitEightTimesAtACornerAndFourAtTheCentre) {
  for (const Place& place : PLACES) {
    SCOPED_TRACE(place.name);
    Start(SpecialLevel({{place.x + 1, place.y, Powerup::ColorHBomb, BLUE},
                        {place.x, place.y, Powerup::ColorVBomb, PURPLE}},
                       {}));
    ASSERT_TRUE(StepUntilTurnEnd());
    hits.clear();
    seen.clear();
    BombMixEffect* fx = SwapIntoMix(place.x + 1, place.y, Side::Left, place.x, place.y);
    ASSERT_NE(fx, nullptr);
    ASSERT_TRUE(RecordUntilGone(ChipRef(fx)));
    const size_t waits = place.x == 0 ? 8 : 4;
    EXPECT_EQ(HitTimes().size(), waits);
    EXPECT_NEAR(endedAt, Frames(0.15) + Frames(0.04) * static_cast<double>(waits) + Frames(0.12),
                0.03);
    ASSERT_TRUE(StepUntilTurnEnd(3000));
  }
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
  return std::string(CASES[std::get<0>(info.param)].name) + PLACES[std::get<1>(info.param)].name;
}

INSTANTIATE_TEST_SUITE_P(EveryPair, CombinationTable,
                         ::testing::Combine(::testing::Range(0, 11), ::testing::Range(0, 2)),
                         CaseName);

// The table is unordered: both orders of a pair combine alike, and plain chips never do.
TEST(CombinationPairs, TheTableIsSymmetric) {
  BombMixEffect::Initialize();
  BombMixEffect::Initialize();
  EXPECT_EQ(BombMixEffect::data.size(), 11u);
  using C = ChipType;
  const C kinds[] = {C::None,  C::SimpleChip, C::BringDown, C::SimpleBomb, C::RainbowBomb,
                     C::HBomb, C::VBomb,      C::CandyChip, C::OreoCracker};
  int pairs = 0;
  for (C a : kinds) {
    for (C b : kinds) {
      EXPECT_EQ(BombMixEffect::ContainsPair(a, b), BombMixEffect::ContainsPair(b, a));
      EXPECT_EQ(BombPair(a, b).CompareTo(b, a), true);
      EXPECT_EQ(BombPair::Hash{}(BombPair(a, b)), BombPair::Hash{}(BombPair(b, a)));
      if (BombMixEffect::ContainsPair(a, b)) ++pairs;
    }
  }
  // 11 unordered pairs: 7 of two different kinds counted twice, 4 of one kind once.
  EXPECT_EQ(pairs, 7 * 2 + 4);
  EXPECT_FALSE(BombMixEffect::ContainsPair(C::SimpleChip, C::SimpleChip));
  EXPECT_FALSE(BombMixEffect::ContainsPair(C::RainbowBomb, C::BringDown));
  EXPECT_EQ(BombMixEffect::data.at(BombPair(C::VBomb, C::HBomb)),
            SpawnStringBlockType::HVBombMixEffect);
  EXPECT_EQ(BombMixEffect::data.at(BombPair(C::SimpleChip, C::RainbowBomb)),
            SpawnStringBlockType::RainbowChipMixEffect);
}

}  // namespace
}  // namespace plumvale
