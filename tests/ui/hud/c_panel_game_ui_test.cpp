// The in-game display: the score count-up and its stars, the moves label, the goal widgets and
// the board mask.
#include <gtest/gtest.h>

#include "platform/render/graphics.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_registry.h"
#include "platform/runtime/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "play/game_main.h"
#include "ui/hud/c_panel_game_ui.h"
#include "ui/hud/in_game_ui_orientation_variable.h"
#include "ui/ui_fixture.h"

namespace plumvale::test {
namespace {

// Puts a panel and a game object side by side without a whole game scene. Each test starts with
// two goals and star thresholds of 1000, 2000 and 3000, drives the panel directly, and reads the
// effects from the portrait variant or from the game.
class HudTest : public UiTest {
 public:
  void SetUp() override {
    UiTest::SetUp();
    // The goal icons are our art.
    platform::Graphics::Sprites().SetRoot(std::string(PLUMVALE_SOURCE_DIR) + "/assets/sprites");
    game = platform::GameObject::Create("GameMain")->AddComponent<GameMain>();
    GameMain::main = game;
    hud = platform::GameObject::Create("CPanelGameUI")->AddComponent<CPanelGameUI>();
    // Two of the four goal slots stay empty, and the goal test expects no widgets for them.
    std::array<MapDataCollectBlock, 4> goals{};
    goals[0] = {"N1", 3};
    goals[1] = {"O1", 2};
    hud->Reset(0, 6, {1000, 2000, 3000}, goals, 7);
    app.StepFrames(1);
  }
  InGameUIOrientationVariable& Variant() { return *hud->varPortrait; }
  GameMain* game = nullptr;
  CPanelGameUI* hud = nullptr;
};

TEST_F(HudTest, CountsTheScoreUpInAQuarterSecondAndLightsTheStarsItReached) {
  hud->SetTargetScore(2500);
  // Three frames are 0.06 s of the 0.25 s count, so the score must be strictly between its ends.
  app.StepFrames(3);
  EXPECT_GT(hud->CurrentScore(), 0);
  EXPECT_LT(hud->CurrentScore(), 2500);
  app.StepFrames(15);  // 0.25 s at 50 frames a second, and a frame to spare
  EXPECT_EQ(hud->CurrentScore(), 2500);
  EXPECT_EQ(Variant().TextScore->text, "2,500");
  // 2500 is past 1000 and 2000 but short of 3000, hence two stars and a dark third.
  EXPECT_EQ(game->StarPoint, 2);
  EXPECT_TRUE(Variant().FullStarEffects[0]->ActiveSelf());
  EXPECT_TRUE(Variant().FullStarEffects[1]->ActiveSelf());
  EXPECT_FALSE(Variant().FullStarEffects[2]->ActiveSelf());
}

TEST_F(HudTest, MovesTurnOrangeOverRedAtFiveAndBackAfterAContinue) {
  auto* gradient = hud->portraitMoveCountGradient.Get();
  ASSERT_NE(gradient, nullptr);
  EXPECT_EQ(gradient->topColor, CPanelGameUI::yellowColor);
  hud->SetMoveCount(5);
  EXPECT_EQ(Variant().TextMoveCount->text, "5");
  EXPECT_EQ(gradient->topColor, CPanelGameUI::orangeColor);
  EXPECT_EQ(gradient->bottomColor, CPanelGameUI::redColor);
  // The warning also enlarges the label, which shows in its scale a few frames later.
  app.StepFrames(5);
  EXPECT_GT(Variant().TextMoveCount->GetGameObject()->GetTransform().LocalScale().x, 1.0f);
  hud->SetMoveCount(10);  // a continue
  EXPECT_EQ(gradient->topColor, CPanelGameUI::yellowColor);
  // During bonus time even 2 moves, well under the warning count, must leave the colour alone.
  game->isBonusTime = true;
  hud->SetMoveCount(2);
  EXPECT_EQ(gradient->topColor, CPanelGameUI::yellowColor);
}

TEST_F(HudTest, GoalWidgetsShowTheirCountsAndTheTickAtZero) {
  auto& widgets = Variant().dicCollectObjs;
  ASSERT_EQ(widgets.size(), 2u);
  InGameUICollectBlock* red = widgets.at(CollectBlockType::NormalRed).Get();
  EXPECT_EQ(red->tmpTextTargetCount->text, "3");
  // Going below zero is deliberate: the label must stop at 0 instead of showing -2, with the tick
  // lit.
  hud->UpdateCollect(static_cast<int>(CollectBlockType::NormalRed), -2);
  EXPECT_EQ(red->tmpTextTargetCount->text, "0");
  EXPECT_TRUE(red->ObjCheck->ActiveSelf());
  // The count effect waits 0.1 s before it may play again.
  EXPECT_FALSE(Variant().enableCreateCollectEffect);
  // Five frames make exactly 0.1 s at 50 frames a second; the sixth gets clear of that edge.
  app.StepFrames(6);
  EXPECT_TRUE(Variant().enableCreateCollectEffect);
  hud->UpdateCollect(static_cast<int>(CollectBlockType::Crow), 1);  // no widget: nothing
}

TEST_F(HudTest, TheFinalesSkipAreaStaysClearOverTheBoardAndStillTakesThePress) {
  game->isBonusTime = true;
  hud->ShowTouchToSkipEndBonusTime();
  app.StepFrames(2);
  platform::GameObject* skip = hud->ObjTouchToSkipEndBonusTime.Get();
  ASSERT_NE(skip, nullptr);
  ASSERT_TRUE(skip->ActiveInHierarchy());
  auto* area = skip->GetComponent<platform::Image>();
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area->color.a, 0.0f);  // the board shows through it for the whole finale
  EXPECT_TRUE(area->raycastTarget);
  // The handler is invoked directly, without a pointer, so raycastTarget above is the part that
  // covers whether a real press could arrive. The click has to end bonus time and hide the area.
  skip->GetComponent<platform::Button>()->onClick.Invoke();
  EXPECT_FALSE(game->isBonusTime);
  EXPECT_FALSE(skip->ActiveSelf());
}

// A rectangle in pixels, with both bounds belonging to it, and the number of zero bytes it should
// leave in a 4 x 3 mask.
struct MaskCase {
  const char* name;
  int left, bottom, right, top;
  int zeros;
};

// Inclusive bounds make 1 to 2 two pixels wide, so the first case clears 2 * 2 = 4. The oversized
// rectangle is cut to the full 12 pixels. The outside one must clear none: pulling its corners
// onto the nearest edge would wrongly clear pixel (3, 2).
TEST(BoardMask, WritesZeroInsideTheRectangleBoundsIncludedAndClampsIt) {
  const MaskCase cases[] = {
      {"inside", 1, 1, 2, 2, 4},
      {"one pixel", 3, 0, 3, 0, 1},
      {"past every edge", -5, -5, 50, 50, 4 * 3},
      {"outside", 10, 10, 12, 12, 0},
  };
  for (const MaskCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> bytes =
        CPanelGameUI::BuildMaskBytes(4, 3, c.left, c.bottom, c.right, c.top);
    ASSERT_EQ(bytes.size(), 12u);
    int zeros = 0;
    for (uint8_t b : bytes) {
      EXPECT_TRUE(b == 0 || b == 255);
      zeros += b == 0;
    }
    EXPECT_EQ(zeros, c.zeros);
  }
  // Counts alone would miss a flipped mask, so single bytes are checked too. The index is y * 4 +
  // x with the bottom row first: (2, 2) is byte 10, the last one inside, and (3, 2) is byte 11,
  // just past the right bound.
  std::vector<uint8_t> bytes = CPanelGameUI::BuildMaskBytes(4, 3, 1, 1, 2, 2);
  EXPECT_EQ(bytes[0], 255);          // bottom-left corner
  EXPECT_EQ(bytes[1 * 4 + 1], 0);    // (1, 1)
  EXPECT_EQ(bytes[2 * 4 + 2], 0);    // (2, 2)
  EXPECT_EQ(bytes[2 * 4 + 3], 255);  // (3, 2)
}

}  // namespace
}  // namespace plumvale::test
