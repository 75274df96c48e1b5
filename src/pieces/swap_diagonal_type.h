/*
 * Gives a diagonal swap three fixed 32-bit values, zero meaning none.
 */
#pragma once

#include <cstdint>

namespace plumvale {

enum class SwapDiagonalType : int32_t { None = 0, Right = 1, Left = 2 };

}  // namespace plumvale
