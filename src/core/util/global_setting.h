#pragma once

namespace plumvale {

// Build-wide settings of the game.
struct GlobalSetting {
  // Target frame rate while the board acts, and while it rests.
  static constexpr int FPS = 50;
  static constexpr int LOW_FPS = 30;
};

}  // namespace plumvale
