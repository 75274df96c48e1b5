#pragma once

#include <cstdint>

namespace plumvale {

// Chip kinds; the values are also the chip codes of the level data.
enum class ChipType : int32_t {
    None = 0,
    SimpleChip = 1,
    BringDown = 2,
    SimpleBomb = 3,
    RainbowBomb = 4,
    CrossBomb = 5,
    HBomb = 6,
    VBomb = 7,
    DiagonalRBomb = 8,
    DiagonalLBomb = 9,
    MouseChip = 10,
    CandyChip = 11,
    ChamelonChip = 12,
    OreoCracker = 13,
    NumberChocolate = 14,
    Empty = 15,
};

enum class SwapDiagonalType : int32_t { None = 0, Right = 1, Left = 2 };

}  // namespace plumvale
