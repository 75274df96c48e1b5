#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace plumvale {

// Which boosters may aim at a blocker and how it takes hits, per blocker class. The classes
// answer their virtual permissions from this table so that one place holds the rules.
class BlockRules {
 public:
  BlockRules() = delete;

  enum class Allow : uint8_t {
    No,
    Yes,
    WhileLeft,  // only while the blocker still has something to lose (knot, button, stun)
  };

  enum class Hits : uint8_t {
    None,                 // takes no hits at all
    OnePerEvent,          // at most one accepted hit per board event
    OnePerEventInColour,  // as above, and only a hit of its own colour wears it
    EveryHit,             // no per-event guard
    EveryHitStun,         // every hit, as a stun
  };

  struct Rule {
    std::string_view className;
    int32_t firstKind;  // IBlockType range, inclusive
    int32_t lastKind;
    Allow hammer;
    Allow candyCrane;
    Allow candyPack;
    Allow nearSlot;
    Hits hits;
    bool removedByFirstHit;
  };

  static std::span<const Rule> All();
  // The rule of a block kind, or nullptr for a kind no blocker class serves.
  static const Rule* ForKind(int32_t kind);
  static const Rule* ForClass(std::string_view className);
  // The answer of a permission for a blocker whose conditional state is stillLeft.
  static constexpr bool Answer(Allow a, bool stillLeft = true) {
    return a == Allow::Yes || (a == Allow::WhileLeft && stillLeft);
  }
};

}  // namespace plumvale
