// The display's purchase throws, the advert bomb button and the booster-bar shake hint, on a
// level in play.
#include <gtest/gtest.h>

#include <functional>

#include "board/slot.h"
#include "boosters/button_booster.h"
#include "core/spawn/spawn_string_effect.h"
#include "platform/runtime/time.h"
#include "services/ads/ads_manager.h"
#include "tests/boosters/booster_fixture.h"
#include "ui/ui_manager.h"

namespace plumvale::test {
namespace {

class DisplayEffects : public BoosterTest {
 protected:
  void TearDown() override {
    AdsManager::Instance().rewardedSource = nullptr;
    BoosterTest::TearDown();
  }
  CPanelGameUI& Hud() { return CPanelGameUI::Instance(); }
  InGameUIOrientationVariable& Variant() { return *Hud().varPortrait; }
  // Steps the fixed clock by about this many seconds at the current frame rate.
  void StepSeconds(float seconds) {
    app.StepFrames(
        static_cast<int>(seconds * static_cast<float>(platform::Time::TargetFrameRate()) + 0.5f));
  }
};

TEST_F(DisplayEffects, ABoughtBoosterIsThePlayersAtOnceAndItsBadgeCountsOnLanding) {
  Start(Level(Rows({})));
  Hud().ThrowPurchasedBoosterItemEffect(SpawnStringEffectType::SuccessBuyCandyPack,
                                        BoosterType::CandyPack, 3,
                                        AppEventManager::ItemEarnedBy::Purchased_with_Coins, false);
  EXPECT_EQ(Count(BoosterType::CandyPack), 4);  // credited when the throw starts
  EXPECT_EQ(Game().throwingMoveEffectCount, 1);
  EXPECT_FALSE(Game().CanIWait());
  StepSeconds(1.0f);  // half of the 2 s throw
  EXPECT_EQ(Bar(1).tmpTextBoosterCount->text, "1");
  StepSeconds(1.1f);
  EXPECT_EQ(Bar(1).tmpTextBoosterCount->text, "4");
  EXPECT_EQ(Game().throwingMoveEffectCount, 0);
}

TEST_F(DisplayEffects, MovesCountOnLandingAndParallelThrowsLeaveTheCounterAtZero) {
  Start(Level(Rows({})));
  // The first throw continues a level that waits for it; the second does not.
  Game().waitContinue = true;
  Hud().ThrowPurchasedItemEffect(SpawnStringEffectType::SuccessBuyMove, 10, true);
  StepSeconds(0.2f);
  Hud().ThrowPurchasedItemEffect(SpawnStringEffectType::SuccessBuyMove, 3, false);
  EXPECT_EQ(Game().throwingMoveEffectCount, 2);
  StepSeconds(1.7f);  // 1.9 s after the first
  EXPECT_EQ(Game().MoveCount(), 30);
  EXPECT_EQ(Hud().shownMoveCount, 30);
  EXPECT_TRUE(Game().waitContinue);
  StepSeconds(0.15f);  // the first has landed
  EXPECT_EQ(Game().MoveCount(), 40);
  EXPECT_FALSE(Game().waitContinue);
  Game().waitContinue = true;
  StepSeconds(0.25f);
  EXPECT_EQ(Game().MoveCount(), 43);
  EXPECT_TRUE(Game().waitContinue);  // the second landed without continuing
  EXPECT_EQ(Game().throwingMoveEffectCount, 0);
}

TEST_F(DisplayEffects, AStoppedThrowGivesItsHoldBackAndALevelStartClearsIt) {
  Start(Level(Rows({})));
  Hud().ThrowPurchasedItemEffect(SpawnStringEffectType::SuccessBuyMove, 5, false);
  app.StepFrames(20);
  Variant().StopAllRoutines();
  EXPECT_EQ(Game().throwingMoveEffectCount, 0);
  EXPECT_EQ(Game().MoveCount(), 30);
  // A throw cut short by a new level gives back nothing the new level holds.
  Hud().ThrowPurchasedBoosterItemEffect(SpawnStringEffectType::SuccessBuyMagicHammer,
                                        BoosterType::Hammer, 1,
                                        AppEventManager::ItemEarnedBy::Purchased_with_Coins, false);
  app.StepFrames(20);
  Start(Level(Rows({})));
  EXPECT_EQ(Game().throwingMoveEffectCount, 0);
  EXPECT_EQ(Count(BoosterType::Hammer), 2);
}

TEST_F(DisplayEffects, AHiddenDisplayCreditsAPurchaseAtOnce) {
  Start(Level(Rows({})));
  Variant().GetGameObject()->SetActive(false);
  Hud().ThrowPurchasedBoosterItemEffect(SpawnStringEffectType::SuccessBuyBoosterVBomb,
                                        BoosterType::VBomb, 2,
                                        AppEventManager::ItemEarnedBy::Purchased_with_Coins, false);
  Hud().ThrowPurchasedItemEffect(SpawnStringEffectType::SuccessBuyMove, 5, false);
  EXPECT_EQ(Count(BoosterType::VBomb), 3);
  EXPECT_EQ(Game().MoveCount(), 35);
  EXPECT_EQ(Game().throwingMoveEffectCount, 0);
}

// The advert bomb button's press gate: each case breaks one condition.
struct GateCase {
  const char* name;
  std::function<void(GameMain&)> set;
  bool asks;
};

TEST_F(DisplayEffects, TheAdvertBombButtonAsksForAnAdvertOnlyOnAnIdleDecidedTurn) {
  const GateCase cases[] = {
      {"idle board", [](GameMain&) {}, true},
      {"not playing", [](GameMain& g) { g.isPlaying = false; }, false},
      {"paused", [](GameMain& g) { g.PauseControl = true; }, false},
      {"busy", [](GameMain& g) { g.gravity += 1; }, false},
      {"road complete", [](GameMain& g) { g.isConnectedGlimmerway = true; }, false},
      {"level decided", [](GameMain& g) { g.isGameResult = true; }, false},
      {"turn not ended", [](GameMain& g) { g.isTurnResultEnd = false; }, false},
      {"first jelly not painted", [](GameMain&) { Slot::isFirstJellyComplete = false; }, false},
      {"a popup open", [](GameMain&) { PopupManager::Instance().Open(PopupType::PopupShopCoin); },
       false},
  };
  int asked = 0;
  AdsManager::Instance().rewardedSource = [&asked](AppEventManager::AdAccessedBy,
                                                   std::function<void(bool)>) { ++asked; };
  for (const GateCase& c : cases) {
    SCOPED_TRACE(c.name);
    Start(Level(Rows({})));
    PopupManager::Instance().CloseAllPopup(false);
    Slot::isFirstJellyComplete = true;
    asked = 0;
    AppEventManager::Instance().sentEvents.clear();
    c.set(Game());
    Hud().OnPressAdBooster();
    EXPECT_EQ(asked, c.asks ? 1 : 0);
    EXPECT_EQ(Sent("RewardAdImpression"), c.asks);
  }
}

TEST_F(DisplayEffects, AWatchedAdvertPlacesALineBombAndTheButtonStaysHidden) {
  Start(Level(Rows({})));
  std::function<void(bool)> answer;
  AdsManager::Instance().rewardedSource = [&answer](AppEventManager::AdAccessedBy,
                                                    std::function<void(bool)> onEnd) {
    answer = std::move(onEnd);
  };
  Hud().SetActiveButtonAdBooster(true);
  Hud().OnPressAdBooster();
  ASSERT_TRUE(answer);
  answer(false);  // left early: no reward, the button stays
  EXPECT_TRUE(Sent("RewardAdSkipped"));
  EXPECT_TRUE(Hud().ObjButtonAdBooster->ActiveSelf());
  Hud().OnPressAdBooster();
  answer(true);
  EXPECT_TRUE(Hud().pressedAdBooster);
  EXPECT_FALSE(Hud().ObjButtonAdBooster->ActiveSelf());
  ASSERT_TRUE(StepUntilTurnEnd());
  app.StepFrames(60);
  ASSERT_TRUE(StepUntilTurnEnd());
  EXPECT_EQ(Game().MoveCount(), 30);
  Hud().SetActiveButtonAdBooster(true);  // one move left: not again in this level
  EXPECT_FALSE(Hud().ObjButtonAdBooster->ActiveSelf());
}

// Which bar button the shake hint pulses, by what the player owns.
struct ShakeCase {
  const char* name;
  int candyPacks, hBombs, vBombs;
  size_t bar;
};

TEST_F(DisplayEffects, TheShakeHintPulsesTheFirstOwnedKindOncePerLevel) {
  const ShakeCase cases[] = {
      {"candy packs", 2, 1, 1, 1},
      {"line bombs only", 0, 0, 1, 3},
      {"nothing owned: the hammer", 0, 0, 0, 0},
  };
  for (const ShakeCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetCount(BoosterType::CandyPack, c.candyPacks);
    SetCount(BoosterType::HBomb, c.hBombs);
    SetCount(BoosterType::VBomb, c.vBombs);
    SetCount(BoosterType::Hammer, 0);
    Start(Level(Rows({}), 4));
    app.StepFrames(2);
    EXPECT_TRUE(UIManager::Instance().shakeSelectedBooster);
    EXPECT_EQ(Variant().shakeBoosterImage.Get(), Bar(c.bar).itemImage.Get());
    // A press on any button stops it, and it does not come back in this level.
    Bar(4).GetGameObject()->GetComponent<ButtonBooster>()->UseBoosterInterface();
    app.StepFrames(200);
    EXPECT_FALSE(UIManager::Instance().shakeSelectedBooster);
  }
}

TEST_F(DisplayEffects, TheShakeHintWaitsForFiveMovesOrFewer) {
  Start(Level(Rows({}), 6));
  app.StepFrames(5);
  EXPECT_FALSE(UIManager::Instance().shakeSelectedBooster);
  EXPECT_FALSE(Variant().playedShakeBooster);
}

}  // namespace
}  // namespace plumvale::test
