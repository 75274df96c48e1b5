// The board input through scripted pointer events: drags, taps, a blocked pointer, a popup.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "board/slot.h"
#include "pieces/chip.h"
#include "platform/input/input.h"
#include "platform/input/input_event.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/templates.h"
#include "play/animation_assistant.h"
#include "play/control_assistant.h"
#include "support/play_fixture.h"
#include "ui/popup.h"
#include "ui/popup_manager.h"

namespace plumvale {
namespace {

class BoardInput : public test::PlayTest {
 protected:
  // A board whose one possible line is in the top-left corner (red (2, 7) up), away from the
  // cells the tests swap: every swap swaps back, and the board has a move, so it never shuffles.
  void StartQuiet() {
    Start(Level(test::Rows({{1, 8, 'R'}})));
    swapsBefore = AnimationAssistant::main->swapStarts;
  }
  int Swaps() const { return AnimationAssistant::main->swapStarts - swapsBefore; }
  Side LastSide() const { return AnimationAssistant::main->lastSwapSide; }
  int swapsBefore = 0;
};

struct DragCase {
  const char* name;
  float dx, dy;
  int swaps;
  Side side;
};

float Rad(double deg) { return static_cast<float>(deg * 3.14159265358979323846 / 180.0); }

TEST_F(BoardInput, DragsTurnIntoSwapsOrClicks) {
  const float r = 40.0f;
  const std::vector<DragCase> cases = {
      {"29 px is a click", 29, 0, 0, Side::Null},
      {"30 px swaps", 30, 0, 1, Side::Right},
      {"30 px left swaps left", -30, 0, 1, Side::Left},
      {"44 degrees above right swaps right", r * std::cos(Rad(44)), r * std::sin(Rad(44)), 1,
       Side::Right},
      {"46 degrees above right swaps up", r * std::cos(Rad(46)), r * std::sin(Rad(46)), 1,
       Side::Top},
      // Top is tried first and runs; Right is refused because a swap is running.
      {"45 degrees: Top wins", 30, 30, 1, Side::Top},
      {"down", 0, -40, 1, Side::Bottom},
  };
  for (const DragCase& c : cases) {
    SCOPED_TRACE(c.name);
    StartQuiet();
    pointer->Drag(4, 4, c.dx, c.dy);
    EXPECT_EQ(Swaps(), c.swaps);
    if (c.swaps > 0) {
      EXPECT_EQ(LastSide(), c.side);
    }
    ASSERT_TRUE(StepUntilTurnEnd());
    // Nothing was spent: the swaps made no line.
    EXPECT_EQ(Game().MoveCount(), 30);
  }
}

TEST_F(BoardInput, TouchDragSwapsOnPhones) {
  StartQuiet();
  ControlAssistant::main->isMobilePlatform = true;
  platform::Input::SetTouchSupported(true);
  const platform::Vec2 from = test::ScriptedPointer::CellPoint(4, 4);
  platform::Input::Feed(platform::InputEvent::TouchDown(0, from.x, from.y));
  app.StepFrames(1);
  platform::Input::Feed(platform::InputEvent::TouchMove(0, from.x, from.y + 35.0f));
  app.StepFrames(1);
  platform::Input::Feed(platform::InputEvent::TouchUp(0, from.x, from.y + 35.0f));
  app.StepFrames(1);
  EXPECT_EQ(Swaps(), 1);
  EXPECT_EQ(LastSide(), Side::Top);
  platform::Input::SetTouchSupported(false);
}

TEST_F(BoardInput, TapThenNeighbourTapSwapsWithinOneSecond) {
  StartQuiet();
  pointer->Tap(4, 4);
  pointer->Hold(20);  // 0.4 s at 50 frames a second, 0.67 s at 30
  pointer->Tap(5, 4);
  EXPECT_EQ(Swaps(), 1);
  EXPECT_EQ(LastSide(), Side::Right);
}

TEST_F(BoardInput, SecondTapAfterOneSecondPressesTheNeighbour) {
  StartQuiet();
  pointer->Tap(4, 4);
  app.StepSeconds(1.1f);
  EXPECT_FALSE(ControlAssistant::main->pressedChip);
  pointer->Tap(5, 4);
  EXPECT_EQ(Swaps(), 0);
  EXPECT_EQ(ControlAssistant::main->pressedChip.Get(), ChipAt(5, 4));
}

TEST_F(BoardInput, NothingSwapsWhileAPopupIsOpen) {
  platform::Templates::Register("PopupCommonAlarm", [] {
    auto* go = platform::GameObject::Create("PopupCommonAlarm");
    go->AddComponent<PopupCommon>();
    return go;
  });
  StartQuiet();
  ASSERT_NE(PopupManager::Instance().Open(PopupType::PopupCommonAlarm), nullptr);
  pointer->Drag(4, 4, 40, 0);
  EXPECT_EQ(Swaps(), 0);
  EXPECT_FALSE(ControlAssistant::main->pressedChip);
  PopupManager::Instance().CloseAllPopup(false);
  app.StepFrames(1);
  pointer->Drag(4, 4, 40, 0);
  EXPECT_EQ(Swaps(), 1);
}

TEST_F(BoardInput, HoldingOffTheBoardShakesThePressedChipWithoutRestarting) {
  StartQuiet();
  Chip* chip = ChipAt(4, 4);
  pointer->Press(4, 4);
  // Off the board nothing is hit: the pressed chip shakes and is forgotten after the check.
  const platform::Vec2 off{5.0f, 5.0f};
  pointer->MoveTo(off);
  EXPECT_TRUE(AnimationAssistant::main->IsShaking(chip));
  EXPECT_FALSE(ControlAssistant::main->pressedChip);
  // A shake runs its whole swing: it reaches the far side, +10 degrees.
  float highest = -100.0f;
  for (int i = 0; i < 40; ++i) {
    app.StepFrames(1);
    highest = std::max(highest, chip->GetTransform().LocalRotation());
  }
  EXPECT_GT(highest, 5.0f);
  EXPECT_FLOAT_EQ(chip->GetTransform().LocalRotation(), 0.0f);
  pointer->Release();
}

TEST_F(BoardInput, ARepeatedShakeRequestKeepsTheRunningShake) {
  StartQuiet();
  Chip* chip = ChipAt(4, 4);
  AnimationAssistant::main->ShakeChip(chip);
  float highest = -100.0f;
  // Asking every frame, as the hold over a blocker does, must not start the swing again.
  for (int i = 0; i < 40; ++i) {
    AnimationAssistant::main->ShakeChip(chip);
    app.StepFrames(1);
    highest = std::max(highest, chip->GetTransform().LocalRotation());
  }
  EXPECT_GT(highest, 5.0f);
}

}  // namespace
}  // namespace plumvale
