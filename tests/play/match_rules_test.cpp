/*
 * Checks the match rules as plain functions, with no board or frames: the special a match leaves,
 * the candidate that goes first and the sound of a combo step. Inputs are bare numbers, so a
 * failing row points at the rule itself.
 */
#include "play/match_rules.h"

#include <gtest/gtest.h>

#include <vector>

namespace plumvale {
namespace {

struct SpecialCase {
  const char* name;
  int hArms, vArms;
  MatchSpecial expected;
};

TEST(MatchRules, SpecialFollowsTheShapeOfTheMatch) {
  // The longest line decides, not the chip count: 4 crossed by 4 has 7 chips and gives a bomb,
  // while five in a row gives a rainbow.
  const std::vector<SpecialCase> cases = {
      {"three in a row", 2, 0, MatchSpecial::None},
      {"three in a column", 0, 2, MatchSpecial::None},
      {"four in a row: vertical line bomb", 3, 0, MatchSpecial::VBomb},
      {"four in a column: horizontal line bomb", 0, 3, MatchSpecial::HBomb},
      {"T or L of 3 + 3: bomb", 2, 2, MatchSpecial::SimpleBomb},
      {"4 crossed by 3: bomb", 3, 2, MatchSpecial::SimpleBomb},
      {"4 crossed by 4: bomb", 3, 3, MatchSpecial::SimpleBomb},
      {"five in a row: rainbow", 4, 0, MatchSpecial::RainbowBomb},
      {"five in a column: rainbow", 0, 4, MatchSpecial::RainbowBomb},
      {"5 crossed by 3: rainbow", 4, 2, MatchSpecial::RainbowBomb},
      {"six in a row: rainbow", 5, 0, MatchSpecial::RainbowBomb},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Arms exclude the shared centre chip, so 2 arms make a line of three. For 3 and 2 arms the
    // count is 1 + 3 + 2 = 6.
    const bool h = c.hArms >= 2, v = c.vArms >= 2;
    const int count = 1 + (h ? c.hArms : 0) + (v ? c.vArms : 0);
    EXPECT_EQ(DecideMatchSpecial(count, h, v, c.hArms, c.vArms), c.expected);
  }
}

struct P {
  int potential;
};

TEST(MatchRules, HighestPotentialFirstEarlierWinsTies) {
  EXPECT_EQ(PickHighestPotential(std::vector<P>{}), -1);
  EXPECT_EQ(PickHighestPotential(std::vector<P>{{3}}), 0);
  EXPECT_EQ(PickHighestPotential(std::vector<P>{{3}, {3}, {3}}), 0);
  EXPECT_EQ(PickHighestPotential(std::vector<P>{{3}, {10}, {10}, {4}}), 1);
  EXPECT_EQ(PickHighestPotential(std::vector<P>{{3}, {2}, {4}}), 2);
}

TEST(MatchRules, ComboSoundCapsAtTheTenth) {
  EXPECT_EQ(ComboSoundIndex(0), 0);
  EXPECT_EQ(ComboSoundIndex(8), 8);
  EXPECT_EQ(ComboSoundIndex(9), 9);
  EXPECT_EQ(ComboSoundIndex(10), 9);
}

}  // namespace
}  // namespace plumvale
