// The booster bar: count-0 routing, arming and every cancel, the completion of a use.
#include <gtest/gtest.h>

#include "boosters/booster_magic_hammer.h"
#include "boosters/booster_notice_templates.h"
#include "boosters/booster_shuffle.h"
#include "platform/ui/button.h"
#include "tests/boosters/booster_fixture.h"
#include "ui/hud/in_game_ui_booster_using_guide.h"
#include "ui/ui_manager.h"

namespace plumvale::test {
namespace {

class BoosterBar : public BoosterTest {};

// The fixture starts the counts at 1, hence the badge text and the hidden buy marks.
TEST_F(BoosterBar, IsBuiltInBarOrderWithTheCountBadges) {
  Start(Level(Rows({})));
  const BoosterType order[] = {BoosterType::Hammer, BoosterType::CandyPack, BoosterType::HBomb,
                               BoosterType::VBomb, BoosterType::Shuffle};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(Bar(i).boosterType, order[i]);
    EXPECT_EQ(Bar(i).uiIndex, static_cast<int>(i));
    EXPECT_EQ(Bar(i).tmpTextBoosterCount->text, "1");
    EXPECT_FALSE(Bar(i).buttonBuy->ActiveSelf());
  }
}

// What a press with none left opens.
struct Routing {
  const char* name;
  size_t bar;
  bool online;
  // Goes into the pack's BuyBoosterV2 preference. Online, it decides between the pack offer and
  // the item store.
  bool packBought;
  PopupType opened;
};

// The connection is looked at before the offer: the offline hammer has no pack bought either, yet
// it gets the connection popup and not its pack.
TEST_F(BoosterBar, WithNoneLeftAPressRoutesToTheOfferAndArmsNothing) {
  const Routing cases[] = {
      {"hammer offline", 0, false, false, PopupType::PopupConnectionLost},
      {"candy pack, first offer", 1, true, false, PopupType::PopupBoosterPackCandyPack},
      {"candy pack, pack bought", 1, true, true, PopupType::PopupInGameItemStore},
      {"hammer, first offer", 0, true, false, PopupType::PopupBoosterPackHammer},
      {"H bomb, first offer", 2, true, false, PopupType::PopupBoosterPackHBomb},
      {"V bomb, pack bought", 3, true, true, PopupType::PopupInGameItemStore},
  };
  Start(Level(Rows({})));
  const char* packs[] = {"Hammer", "CandyPack", "HBomb", "VBomb"};
  for (const Routing& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases run on one level, so the last one's popup is closed and a frame is stepped before
    // the next press.
    PopupManager::Instance().CloseAllPopup(false);
    app.StepFrames(1);
    SetOnline(c.online);
    // All four preferences are rewritten for each case, so a pack marked as bought in one does not
    // carry over into the next.
    for (const char* p : packs)
      PlayerDataManager::Prefs().SetInt(std::string("BuyBoosterV2") + p, c.packBought ? 1 : 0);
    SetCount(Bar(c.bar).boosterType, 0);
    Press(c.bar);
    app.StepFrames(3);
    EXPECT_EQ(PopupManager::Instance().CurrentPopupType(), c.opened);
    EXPECT_FALSE(Bar(c.bar).onSelect);
    EXPECT_TRUE(PopupManager::Instance().IsBlockerShown());
    // The cast gives null for the other popups, so this check applies to the two pack-bought
    // cases: the store must open on the booster that was pressed.
    if (auto* store =
            dynamic_cast<PopupInGameItemStore*>(PopupManager::Instance().CurrentPopup())) {
      EXPECT_EQ(store->boosterType, Bar(c.bar).boosterType);
    }
  }
}

TEST_F(BoosterBar, ArmingShowsTheGuideAndOnlyTheArmedButtonCanBePressed) {
  Start(Level(Rows({})));
  Press(0);
  app.StepFrames(8);
  Booster& hammer = Bar(0);
  EXPECT_TRUE(hammer.onSelect);
  EXPECT_TRUE(BoosterMagicHammer::isMagicHammerUsing);
  EXPECT_TRUE(hammer.selectEffect->ActiveSelf());
  ASSERT_TRUE(hammer.guide);
  EXPECT_TRUE(hammer.guide->GetGameObject()->ActiveSelf());
  for (size_t i = 0; i < 5; ++i) {
    auto* button = Bar(i).GetGameObject()->GetComponent<platform::Button>();
    // The armed button, at position 0, stays pressable because a second press on it is a way to
    // cancel.
    EXPECT_EQ(button->interactable(), i == 0) << i;
    EXPECT_FALSE(Bar(i).buttonNumberObj->ActiveSelf()) << i;  // badges hidden meanwhile
  }
  // The second press disarms it; every button comes back.
  Press(0);
  app.StepFrames(2);
  EXPECT_FALSE(hammer.onSelect);
  EXPECT_FALSE(BoosterMagicHammer::isMagicHammerUsing);
  EXPECT_FALSE(hammer.guide->GetGameObject()->ActiveSelf());
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_TRUE(Bar(i).GetGameObject()->GetComponent<platform::Button>()->interactable()) << i;
    EXPECT_TRUE(Bar(i).buttonNumberObj->ActiveSelf()) << i;
  }
  // Arming and cancelling cost nothing.
  EXPECT_EQ(Count(BoosterType::Hammer), 1);
}

// The shuffle is the exception when the badges return: at 0 its badge stays hidden, at 2 it comes
// back, while the candy pack's returns in both rounds.
TEST_F(BoosterBar, AfterTheGuideTheShuffleBadgeComesBackOnlyWithShufflesLeft) {
  Start(Level(Rows({})));
  for (int shuffles : {0, 2}) {
    SCOPED_TRACE(shuffles);
    SetCount(BoosterType::Shuffle, shuffles);
    // SetCount changes just the stored number, so the bar is told to refresh its texts from it.
    CPanelGameUI::Instance().UpdateTextBoosterCount();
    Press(0);
    app.StepFrames(8);
    EXPECT_FALSE(Bar(4).buttonNumberObj->ActiveSelf());
    Press(0);
    app.StepFrames(2);
    EXPECT_EQ(Bar(4).buttonNumberObj->ActiveSelf(), shuffles > 0);
    EXPECT_TRUE(Bar(1).buttonNumberObj->ActiveSelf());
  }
}

// Three ways to cancel, tried in turn on one level: way 0 makes the board busy, way 1 sends the
// back key, way 2 raises the interface's cancel event. Each round arms the booster afresh, which
// also shows that the round before left it usable.
TEST_F(BoosterBar, ABusyBoardTheBackKeyAndTheCancelEventDisarm) {
  Start(Level(Rows({})));
  for (int way = 0; way < 3; ++way) {
    SCOPED_TRACE(way);
    Press(1);
    app.StepFrames(8);
    ASSERT_TRUE(Bar(1).onSelect);
    if (way == 0) {
      // One frame with the counter raised is enough to disarm. It is lowered again at once, or the
      // next round's press would meet a busy board.
      Game().animate += 1;  // a swap starts
      app.StepFrames(1);
      Game().animate -= 1;
    } else if (way == 1) {
      Escape();
    } else {
      UIManager::Instance().eventCancelBooster.Invoke();
    }
    app.StepFrames(2);
    EXPECT_FALSE(Bar(1).onSelect);
    EXPECT_FALSE(Bar(1).selectEffect->ActiveSelf());
  }
  EXPECT_EQ(Count(BoosterType::CandyPack), 1);
}

TEST_F(BoosterBar, APressWhileTheBoardIsBusyOrTheLevelIsDecidedDoesNothing) {
  Start(Level(Rows({})));
  Game().gravity += 1;
  Press(0);
  app.StepFrames(3);
  EXPECT_FALSE(Bar(0).onSelect);
  // The board is free again before the second press, so that one is held back by the decided level
  // alone.
  Game().gravity -= 1;
  Game().isGameResult = true;
  Press(0);
  app.StepFrames(3);
  EXPECT_FALSE(Bar(0).onSelect);
  // No popup either: the press is dropped, not routed to an offer.
  EXPECT_EQ(PopupManager::Instance().OpenCount(), 0);
}

TEST_F(BoosterBar, AHammerUseSpendsTheBoosterNotAMoveAndShowsTheBuyMark) {
  Start(Level(Rows({})));
  // Both counters are read before the press, so that arming is covered by the comparison as well
  // as the use.
  const int moves = Game().MoveCount();
  const int events = Game().eventCount;
  Press(0);
  app.StepFrames(8);
  pointer->Tap(4, 4);
  // Waits for the booster to disarm and then for the turn after it to end, since the checks below
  // are about the finished use.
  ASSERT_TRUE(StepUntilUsed(Bar(0)));
  EXPECT_EQ(Count(BoosterType::Hammer), 0);
  EXPECT_EQ(Bar(0).tmpTextBoosterCount->text, "0");
  EXPECT_TRUE(Bar(0).buttonBuy->ActiveSelf());
  EXPECT_EQ(Game().MoveCount(), moves);
  // The use moves the board events on although it takes no move from the player.
  EXPECT_GT(Game().eventCount, events);
  EXPECT_TRUE(Game().IsGettingItem);
  // The fixture empties this list in its set-up, so exactly one entry means that the use was
  // recorded once.
  ASSERT_EQ(AppEventManager::m_TempBox.listUsedBoosterOrder.size(), 1u);
  EXPECT_EQ(AppEventManager::m_TempBox.listUsedBoosterOrder[0], BoosterType::Hammer);
  EXPECT_TRUE(Sent("InGameItemUsed"));
  EXPECT_FALSE(Bar(0).onSelect);
  EXPECT_FALSE(BoosterMagicHammer::isMagicHammerUsing);
}

}  // namespace
}  // namespace plumvale::test
