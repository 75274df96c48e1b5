/*
 * Checks how a pointer movement is read: as a click or a swap, and towards which sides. One table
 * feeds the same dx and dy to both SwapGesture functions, because the answers are separate: a
 * movement too short for a swap still has its sides.
 */
#include "play/swap_gesture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace plumvale {
namespace {

struct GestureCase {
  const char* name;
  float dx, dy;
  bool click;
  std::vector<Side> sides;
};

// Only the first count entries belong to the answer. Their order is kept, so a tie must give the
// vertical side first.
std::vector<Side> SidesOf(const SwapGesture::Sides& s) {
  return {s.side.begin(), s.side.begin() + s.count};
}

float Rad(double deg) { return static_cast<float>(deg * 3.14159265358979323846 / 180.0); }

TEST(SwapGesture, ReadsMovementsAsClickOrSides) {
  const float r = 40.0f;
  // Straight-line length decides a click: 21.1 px on both axes is about 29.84 px, still under 30.
  const std::vector<GestureCase> cases = {
      {"29 px right is a click", 29, 0, true, {Side::Right}},
      {"30 px right is a swap", 30, 0, false, {Side::Right}},
      {"29.9 px diagonal is a click", 21.1f, 21.1f, true, {Side::Top, Side::Right}},
      {"up", 0, 35, false, {Side::Top}},
      {"down", 0, -35, false, {Side::Bottom}},
      {"left", -35, 0, false, {Side::Left}},
      {"44 deg above right swaps right",
       r * std::cos(Rad(44)),
       r * std::sin(Rad(44)),
       false,
       {Side::Right}},
      {"46 deg above right swaps up",
       r * std::cos(Rad(46)),
       r * std::sin(Rad(46)),
       false,
       {Side::Top}},
      {"exactly 45 deg reaches Top then Right", 30, 30, false, {Side::Top, Side::Right}},
      {"exactly 45 deg down-left reaches Bottom then Left",
       -30,
       -30,
       false,
       {Side::Bottom, Side::Left}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SwapGesture::IsClick(c.dx, c.dy), c.click);
    EXPECT_EQ(SidesOf(SwapGesture::CandidateSides(c.dx, c.dy)), c.sides);
  }
}

TEST(SwapGesture, NoMovementReachesNoSide) {
  EXPECT_EQ(SwapGesture::CandidateSides(0, 0).count, 0);
}

}  // namespace
}  // namespace plumvale
