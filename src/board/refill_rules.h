#pragma once

#include <cstdint>
#include <span>

#include "board/board_geometry.h"

namespace plumvale {

// Pure rules of gravity, refill and teleport that do not need the scene.
class RefillRules {
 public:
  RefillRules() = delete;

  struct Cell {
    int32_t x;
    int32_t y;
    constexpr bool operator==(const Cell&) const = default;
  };
  struct Vec {
    float x;
    float y;
    constexpr bool operator==(const Vec&) const = default;
  };

  static constexpr int32_t TELEPORT_IDS_PER_ROW = 12;

  // Teleport ids count twelve per row from 1.
  static constexpr Cell ConvertIDtoPosition(int32_t teleportID) {
    const int32_t t = teleportID - 1;
    if (t < 0) return {-1, -1};
    return {t % TELEPORT_IDS_PER_ROW, t / TELEPORT_IDS_PER_ROW};
  }

  // New chips appear one cell upstream of the drop direction (Down 0, Right 1, Left 2, Up 3).
  static constexpr Vec CreateOffset(int32_t dropDirection) {
    switch (dropDirection) {
      case 0:
        return {0.f, BoardGeometry::SLOT_OFFSET};
      case 1:
        return {-BoardGeometry::SLOT_OFFSET, 0.f};
      case 2:
        return {BoardGeometry::SLOT_OFFSET, 0.f};
      case 3:
        return {0.f, -BoardGeometry::SLOT_OFFSET};
      default:
        return {0.f, 0.f};
    }
  }

  // A weighted generator entry: the first entry with a weight above 0 whose running sum
  // passes r (0 <= r < total). -1 when no entry qualifies.
  static int32_t PickWeighted(std::span<const int32_t> weights, int32_t r) {
    int64_t sum = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
      sum += weights[i];
      if (weights[i] > 0 && r < sum) return static_cast<int32_t>(i);
    }
    return -1;
  }

  // The sum of a weighted generator's weights; 64 bits, so no row of 32-bit weights overflows.
  static constexpr int64_t SumWeights(std::span<const int32_t> weights) {
    int64_t sum = 0;
    for (int32_t w : weights) sum += w;
    return sum;
  }
  // Whether a draw can take the sum: 0 (plain chips only) up to the widest 32-bit draw.
  static constexpr bool DrawableTotal(int64_t total) { return total >= 0 && total <= INT32_MAX; }
};

}  // namespace plumvale
