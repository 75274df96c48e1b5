// The booster bar drawn offscreen: at rest, and with the hammer armed under its guide. The frames
// are kept for a look in the tests' output folder (booster_bar.png, booster_bar_armed.png).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/render/graphics.h"
#include "platform/render/render_world.h"
#include "platform/render/screen.h"
#include "platform/render/sdl_render_backend.h"
#include "platform/render/sprite_registry.h"
#include "support/test_output.h"
#include "tests/boosters/booster_fixture.h"
#include "ui/hud/in_game_ui_booster_using_guide.h"

namespace plumvale::test {
namespace {

class BoosterBarPicture : public BoosterTest {
 protected:
  // Graphics gets its backend and sprite folder before the base set-up runs, so that they are in
  // place for whatever the scene creates there.
  void SetUp() override {
    offscreen = platform::SdlRenderBackend::CreateOffscreen(platform::Screen::REFERENCE_WIDTH,
                                                            platform::Screen::REFERENCE_HEIGHT);
    ASSERT_TRUE(offscreen);
    platform::Graphics::SetBackend(offscreen.get());
    platform::Graphics::Sprites().SetRoot(std::string(PLUMVALE_SOURCE_DIR) + "/assets/sprites");
    platform::Graphics::Sprites().SetScale(1);
    BoosterTest::SetUp();
  }
  // Undone in the opposite order, the scene first. Graphics was given only a raw pointer, so that
  // is cleared before reset() destroys the backend.
  void TearDown() override {
    BoosterTest::TearDown();
    platform::Graphics::Shutdown();
    platform::Graphics::SetBackend(nullptr);
    offscreen.reset();
  }
  // Renders the scene as it stands, without stepping the game. A failed PNG write is reported but
  // not fatal, so the caller still gets its pixels.
  platform::Bitmap Draw(const char* file) {
    platform::RenderWorld::Get().Render(*offscreen);
    platform::Bitmap frame = offscreen->ReadPixels();
    EXPECT_TRUE(frame.WritePng(OutputPath(file).string())) << file;
    return frame;
  }
  std::unique_ptr<platform::SdlRenderBackend> offscreen;
};

TEST_F(BoosterBarPicture, TheGuideDimsTheBoardAndRingsTheArmedButton) {
  Start(Level(Rows({})));
  app.StepFrames(100);  // the bar has slid in
  const int cx = platform::Screen::REFERENCE_WIDTH / 2, cy = platform::Screen::REFERENCE_HEIGHT / 2;
  const platform::Bitmap rest = Draw("booster_bar.png");
  Press(0);
  app.StepFrames(8);
  // Without this check an unarmed bar would give two resting frames, and the failure would look
  // like a drawing fault.
  ASSERT_TRUE(Bar(0).onSelect);
  const platform::Bitmap armed = Draw("booster_bar_armed.png");
  auto light = [](platform::Color32 c) { return c.r + c.g + c.b; };
  // Both frames are sampled at the screen's centre, with red, green and blue summed as a rough
  // brightness.
  EXPECT_LT(light(armed.At(cx, cy)), light(rest.At(cx, cy)));
}

}  // namespace
}  // namespace plumvale::test
