/*
 * Holds one constant table of blocker rules and answers lookups in it by kind number or by class
 * name. Both lookups scan from the top and return a pointer into the table, or nullptr when no row
 * fits. The rows are constexpr data with static lifetime, so callers may keep the pointers and
 * never free them.
 */
#include "pieces/blocks/block_rules.h"

#include <array>

namespace plumvale {

namespace {

using A = BlockRules::Allow;
using H = BlockRules::Hits;

// The hammer may aim at a drink; its colourless hit then takes a level off (the drink knows the
// hammer is in use), while matches and bombs keep the colour rule.
constexpr std::array<BlockRules::Rule, 19> RULES = {{
    {"ChocolateJail", 1, 1, A::Yes, A::No, A::Yes, A::No, H::OnePerEvent, true},
    {"FruitsBox", 2, 2, A::No, A::No, A::No, A::No, H::None, false},
    {"CandyFactory", 3, 8, A::Yes, A::No, A::No, A::Yes, H::OnePerEvent, false},
    {"Crunky", 9, 11, A::Yes, A::No, A::Yes, A::Yes, H::OnePerEvent, false},
    {"RescueFriend", 15, 15, A::No, A::No, A::No, A::No, H::None, false},
    {"Crow", 16, 16, A::Yes, A::No, A::Yes, A::No, H::OnePerEvent, true},
    {"MagicalCrow", 17, 17, A::Yes, A::No, A::Yes, A::No, H::OnePerEvent, true},
    {"PastryBag", 18, 18, A::WhileLeft, A::No, A::No, A::No, H::EveryHitStun, false},
    {"Ribbon", 19, 19, A::WhileLeft, A::No, A::No, A::WhileLeft, H::EveryHit, false},
    {"Dig", 21, 35, A::Yes, A::No, A::No, A::Yes, H::OnePerEvent, false},
    {"GreenSlimeParent", 36, 36, A::WhileLeft, A::No, A::No, A::No, H::EveryHitStun, false},
    {"GreenSlimeChild", 37, 37, A::Yes, A::No, A::Yes, A::Yes, H::OnePerEvent, true},
    {"DigBlank", 38, 38, A::No, A::No, A::No, A::Yes, H::None, false},
    {"MilkCarton", 39, 39, A::Yes, A::No, A::Yes, A::No, H::EveryHit, false},
    {"Pocket", 40, 40, A::Yes, A::No, A::Yes, A::Yes, H::None, false},
    {"Yarn", 41, 41, A::WhileLeft, A::No, A::No, A::WhileLeft, H::EveryHit, false},
    {"Dig", 42, 50, A::Yes, A::No, A::No, A::Yes, H::OnePerEvent, false},
    {"SpriteDrink", 51, 68, A::Yes, A::No, A::Yes, A::Yes, H::OnePerEventInColour, false},
    {"NumberChocolateBlock", 69, 75, A::No, A::No, A::Yes, A::Yes, H::None, false},
}};

}  // namespace

std::span<const BlockRules::Rule> BlockRules::All() { return RULES; }

// Both ends of a range count: kind 10 lands in Crunky (9 to 11). The ranges don't overlap, so row
// order has no effect here, and numbers in the gaps, such as 12 to 14 or 20, give nullptr.
const BlockRules::Rule* BlockRules::ForKind(int32_t kind) {
  for (const Rule& r : RULES) {
    if (kind >= r.firstKind && kind <= r.lastKind) return &r;
  }
  return nullptr;
}

// The first row with the name wins. Dig has two rows, so this returns the one for 21 to 35; the
// row for 42 to 50 differs in its range alone, so permissions read from the first hold for both.
const BlockRules::Rule* BlockRules::ForClass(std::string_view className) {
  for (const Rule& r : RULES) {
    if (r.className == className) return &r;
  }
  return nullptr;
}

}  // namespace plumvale
