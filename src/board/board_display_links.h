#pragma once
// What the board and its pieces ask of the in-game display and the popup stack above them. The
// composition root connects each one; unconnected, goal pieces fly to the world's origin, nothing
// is masked and no score floats.

#include <cstdint>

#include "platform/runtime/vec.h"
#include "platform/signal/signal.h"

namespace plumvale {

// The board mask the display draws while a board scrolls or changes its sub-board.
enum class GameCameraMaskingType : int32_t { Glimmerway = 0, Digging = 1 };

struct BoardDisplayLinks {
  // Where the goal panel's icon of a collect kind (CollectBlockType) stands, in the game camera's
  // world.
  static inline platform::Delegate<platform::Vec3(int collectBlockType)> goalIconPosition;
  // The mask round the board while it scrolls or changes sub-board, and its end.
  static inline platform::Signal<void(GameCameraMaskingType type)> onMaskingStart;
  static inline platform::Signal<void()> onMaskingEnd;
  // A digging block that holds moves was dug out: the moves fly from it to the move counter.
  static inline platform::Signal<void(int moves, platform::Vec3 from)> onDiggingMovesFound;
  // The floating score of a crush (score, world position, colour).
  static inline platform::Signal<void(int score, platform::Vec3 at, int colorId)> onScore;
  // Whether a popup covers the board: a tapped chip gives no feedback under one.
  static inline platform::Delegate<bool()> isPopupOpen;
};

}  // namespace plumvale
