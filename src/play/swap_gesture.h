#pragma once
// How a pointer movement on a pressed chip reads as a move: shorter than 30 screen pixels it is a
// click; otherwise a swap toward each straight side within 45 degrees of the movement, tried in the
// order Top, Bottom, Right, Left. Screen y grows upward here, as on the board.

#include <array>
#include <cmath>

#include "core/util/side.h"

namespace plumvale {

struct SwapGesture {
  static constexpr float MIN_DRAG_PIXELS = 30.0f;
  static constexpr double MAX_SIDE_ANGLE_DEGREES = 45.0;

  static bool IsClick(float moveX, float moveY) {
    return std::sqrt(double(moveX) * moveX + double(moveY) * moveY) < MIN_DRAG_PIXELS;
  }

  // Angle in degrees between the movement and the side's direction.
  static double AngleToSide(float moveX, float moveY, Side side) {
    const double len = std::sqrt(double(moveX) * moveX + double(moveY) * moveY);
    if (len <= 0.0) return 180.0;
    double sx = 0, sy = 0;
    switch (side) {
      case Side::Top:
        sy = 1;
        break;
      case Side::Bottom:
        sy = -1;
        break;
      case Side::Right:
        sx = 1;
        break;
      case Side::Left:
        sx = -1;
        break;
      default:
        return 180.0;
    }
    double cosine = (moveX * sx + moveY * sy) / len;
    cosine = std::fmax(-1.0, std::fmin(1.0, cosine));
    return std::acos(cosine) * 180.0 / 3.14159265358979323846;
  }

  // A movement exactly halfway between two sides lies within reach of both; the tolerance keeps
  // rounding from deciding that.
  static bool WithinReach(float moveX, float moveY, Side side) {
    return AngleToSide(moveX, moveY, side) <= MAX_SIDE_ANGLE_DEGREES + 1e-6;
  }

  // The straight sides in trial order that the movement reaches; count says how many are used.
  struct Sides {
    std::array<Side, 4> side{};
    int count = 0;
  };
  static Sides CandidateSides(float moveX, float moveY) {
    Sides out;
    for (Side s : {Side::Top, Side::Bottom, Side::Right, Side::Left}) {
      if (WithinReach(moveX, moveY, s)) out.side[out.count++] = s;
    }
    return out;
  }
};

}  // namespace plumvale
