/*
 * Checks the blocker rule table through both of its lookups, by kind number and by class name. A
 * kind without a rule gives a null pointer, and Answer turns a stored permission into yes or no.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "pieces/blocks/block_rules.h"

namespace plumvale {
namespace {

TEST(BlockRules, TableCoversEveryBlockerKindOnce) {
  int covered = 0;
  // The range runs past both ends of the blocker kinds, so a stray rule at 0, in a gap such as
  // 12..14, or at 76..80 would push the count above 71.
  for (int k = 0; k <= 80; ++k) {
    if (BlockRules::ForKind(k)) ++covered;
  }
  // 1..11, 15..19, 21..75 are blocker kinds.
  EXPECT_EQ(covered, 11 + 5 + 55);
  EXPECT_EQ(BlockRules::ForKind(0), nullptr);
  EXPECT_EQ(BlockRules::ForKind(20), nullptr);
  EXPECT_EQ(BlockRules::ForKind(53)->className, "SpriteDrink");
}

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
    ASSERT_NE(r, nullptr) << c.cls;
    EXPECT_EQ(BlockRules::Answer(r->hammer), c.hammer) << c.cls;
    EXPECT_FALSE(BlockRules::Answer(r->candyCrane)) << c.cls;
    EXPECT_EQ(BlockRules::Answer(r->candyPack), c.pack) << c.cls;
    EXPECT_EQ(BlockRules::Answer(r->nearSlot), c.near) << c.cls;
    EXPECT_EQ(r->hits, c.hits) << c.cls;
  }
  // The ribbon's hammer permission is conditional: the answer follows the second argument, so both
  // values are tried.
  const auto* ribbon = BlockRules::ForClass("Ribbon");
  EXPECT_TRUE(BlockRules::Answer(ribbon->hammer, true));
  EXPECT_FALSE(BlockRules::Answer(ribbon->hammer, false));
}

}  // namespace
}  // namespace plumvale
