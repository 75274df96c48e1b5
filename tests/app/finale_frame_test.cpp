// The finale as `plumvale --headless --play 3 --autoplay --seed 1` shows it: once the moves left
// turn into specials, the frame is the board, not a white screen, and so is the frame behind the
// clear popup that follows.
#include <gtest/gtest.h>

#include "app/app_options.h"
#include "platform/render/bitmap.h"
#include "play/game_main.h"
#include "tests/app/app_run.h"
#include "ui/hud/c_panel_game_ui.h"
#include "ui/popup_manager.h"

namespace plumvale::test {
namespace {

// The share of the frame's pixels that are white or nearly (a pressed or hovered tint of white).
double WhiteShare(const platform::Bitmap& frame) {
  long white = 0;
  for (int y = 0; y < frame.height; ++y)
    for (int x = 0; x < frame.width; ++x) {
      const platform::Color32 c = frame.At(x, y);
      white += c.r >= 230 && c.g >= 230 && c.b >= 230;
    }
  return static_cast<double>(white) / (static_cast<double>(frame.width) * frame.height);
}

TEST(Finale, TheMovesTurningIntoSpecialsAreSeen) {
  app::AppOptions options;
  options.play = 3;
  options.autoplay = true;
  options.seed = 1;
  AppRun run(options);
  ASSERT_TRUE(run.Started());
  // The finale's text has gone and the press area that skips the rest is up.
  ASSERT_TRUE(run.StepUntil(
      [] {
        return GameMain::main != nullptr && GameMain::main->isBonusTime &&
               CPanelGameUI::Instance().touchToSkipShown;
      },
      3000));
  run.Step(20);
  EXPECT_LT(WhiteShare(run.Frame("finale.png")), 0.05);
  ASSERT_TRUE(run.StepUntil(
      [] { return PopupManager::Instance().CurrentPopupType() == PopupType::PopupGameClearNew; },
      3000));
  run.Step(60);
  EXPECT_LT(WhiteShare(run.Frame("finale_clear_popup.png")), 0.05);
}

}  // namespace
}  // namespace plumvale::test
