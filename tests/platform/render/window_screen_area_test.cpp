// The game screen takes the whole window, upright or lying, so a landscape window shows a
// landscape game; only windows beyond the shapes of a tall phone either way get bars.
#include <gtest/gtest.h>

#include "platform/render/sdl_window.h"

namespace platform {
namespace {

TEST(WindowScreenArea, FillsUprightAndLyingWindowsAndBarsOnlyBeyondAPhoneShape) {
  struct Case {
    int w, h;
    RectInt area;
  };
  const Case cases[] = {
      {540, 960, {0, 0, 540, 960}},      // upright phone
      {960, 540, {0, 0, 960, 540}},      // the same lying: no pillars
      {1280, 720, {0, 0, 1280, 720}},    //
      {1080, 2400, {0, 0, 1080, 2400}},  // a tall phone
      {2400, 1080, {0, 0, 2400, 1080}},  // lying
      {800, 800, {0, 0, 800, 800}},      // square
      {3000, 900, {450, 0, 2100, 900}},  // wider than 21:9: bars left and right
      {300, 1400, {0, 350, 300, 700}},   // narrower than 9:21: bars above and below
  };
  for (const Case& c : cases) {
    const RectInt a = SdlWindow::ScreenArea(c.w, c.h);
    EXPECT_EQ(a.x, c.area.x) << c.w << "x" << c.h;
    EXPECT_EQ(a.y, c.area.y) << c.w << "x" << c.h;
    EXPECT_EQ(a.width, c.area.width) << c.w << "x" << c.h;
    EXPECT_EQ(a.height, c.area.height) << c.w << "x" << c.h;
  }
}

}  // namespace
}  // namespace platform
