#pragma once

#include <cstddef>
#include <functional>

#include "level/chip_type.h"

namespace plumvale {

// The unordered pair of chip kinds that keys the combination table: (a, b) and (b, a) are one
// pair and hash alike.
struct BombPair {
  ChipType a = ChipType::None;
  ChipType b = ChipType::None;

  BombPair() = default;
  BombPair(ChipType pa, ChipType pb) : a(pa), b(pb) {}

  bool CompareTo(const BombPair& pair) const { return CompareTo(pair.a, pair.b); }
  bool CompareTo(ChipType pa, ChipType pb) const {
    return (a == pa && b == pb) || (a == pb && b == pa);
  }
  bool operator==(const BombPair& other) const { return CompareTo(other); }

  struct Hash {
    std::size_t operator()(const BombPair& p) const {
      const std::hash<int> h;
      return h(static_cast<int>(p.a)) + h(static_cast<int>(p.b));
    }
  };
};

}  // namespace plumvale
