// The level-clear popup: the score count-up and the stars on the fixed clock, the step-sale row
// without a package widget, and "next with advert".

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/profile/player_data_manager.h"
#include "platform/runtime/time.h"
#include "platform/ui/image.h"
#include "support/level_flow_fixture.h"
#include "ui/popups/popup_game_clear_new.h"
#include "ui/popups/popup_game_start.h"

namespace plumvale {
namespace {

// Starts a small level, opens the clear popup over it with a score and a star count, and reads the
// popup as the fixed clock advances. The popup's next action is counted by the fixture, which
// shows whether the player was let through. The advert test follows the three-move bonus from the
// popup into the next level by way of a static flag on GameMain. That flag outlives a popup and a
// level, so it is cleared before and after a test.
std::vector<std::string> Filler() { return std::vector<std::string>(9, std::string(9, '.')); }

// Has level 12 running with the profile already at level 13, as it stands once 12 has been passed.
// The popup itself is opened by the test, so the level need not be won.
class ClearPopup : public test::LevelFlowTest {
 protected:
  void SetUp() override {
    LevelFlowTest::SetUp();
    auto level = Level(Filler(), 20);
    KeepOneMoveInTheCorner(*level);
    level->gid = 12;
    PlayerDataManager::Instance().CurrentLevelNo = 13;
    Start(level);
    GameMain::rewardMove3ByADStart = false;
  }
  void TearDown() override {
    GameMain::rewardMove3ByADStart = false;
    LevelFlowTest::TearDown();
  }
  // Gives null when the popup on top is of another kind. The score and stars are handed over after
  // opening, and that call is where a test's timing begins.
  PopupGameClearNew* Open(int score, int stars) {
    Popups().Open(PopupType::PopupGameClearNew,
                  {.actionCloseEvent = [this] { ++closes; }, .actionEvent = [this] { ++nexts; }});
    auto* popup = TopAs<PopupGameClearNew>();
    if (popup != nullptr) popup->SetPopupLevelSuccess(score, 12, stars);
    return popup;
  }
  // Which star places show, and which show their star image.
  std::string Stars(PopupGameClearNew& p) {
    // One character per place: '-' for hidden, 'o' for shown with its image off or absent, '*' for
    // shown with its image on. A missing star object counts as hidden. Two places up and none lit
    // reads "oo-".
    std::string s;
    for (auto& star : p.ObjsStar) {
      const bool shown = star && star->ActiveSelf();
      const auto* image = star ? star->GetComponent<platform::Image>() : nullptr;
      s += !shown ? '-' : (image != nullptr && image->IsEnabled() ? '*' : 'o');
    }
    return s;
  }
  int closes = 0;
  int nexts = 0;
};

TEST_F(ClearPopup, StarsAndCountUpOnTheFixedClock) {
  struct Step {
    double at;
    const char* stars;
  };
  // A star place shows every 0.5 s from 0.5 s; the images come on 0.667 s after the last.
  const Step three[] = {{0.3, "---"},  {0.55, "o--"}, {1.05, "oo-"},
                        {1.55, "ooo"}, {2.5, "ooo"},  {2.75, "***"}};
  // The place comes at 0.5 s and its image between 1.6 s and 1.75 s, which fits another
  // half-second step and then 0.667 s: 0.5 + 0.5 + 0.667 = 1.667. With three stars the same sum is
  // 1.5 + 0.5 + 0.667 = 2.667.
  const Step one[] = {{0.3, "---"}, {0.55, "o--"}, {1.6, "o--"}, {1.75, "*--"}, {3.0, "*--"}};
  // The two tables differ in length, so they are copied into vectors to give both pairs one type
  // for the list.
  for (const auto& [steps, count] :
       {std::pair{std::vector<Step>(std::begin(three), std::end(three)), 3},
        std::pair{std::vector<Step>(std::begin(one), std::end(one)), 1}}) {
    SCOPED_TRACE(std::to_string(count) + " stars");
    Popups().CloseAllPopup(false);
    PopupGameClearNew* popup = Open(40000, count);
    ASSERT_NE(popup, nullptr);
    // The clock runs on from case to case, so the steps are measured from this opening.
    const double opened = platform::Time::Elapsed();
    for (const Step& s : steps) {
      // Stops on the first frame at or past the wanted time, which may be slightly late. The times
      // in the tables therefore keep a small distance from the next change.
      app.StepUntil([&] { return platform::Time::Elapsed() - opened >= s.at; }, 400);
      EXPECT_EQ(Stars(*popup), s.stars) << "at " << s.at << " s";
    }
    // 0.8 of the score per second: the count ends after 1.25 s.
    EXPECT_EQ(popup->ShownScore(), 40000);
  }
}

TEST_F(ClearPopup, CountUpTakesAQuarterMoreThanASecond) {
  PopupGameClearNew* popup = Open(10000, 1);
  const double opened = platform::Time::Elapsed();
  ASSERT_TRUE(app.StepUntil([&] { return popup->ShownScore() >= 10000; }, 200));
  // At 8000 points a second, 10000 points take 1.25 s; the margin covers the length of a frame.
  EXPECT_NEAR(platform::Time::Elapsed() - opened, 1.25, 0.05);
  Popups().CloseAllPopup(false);
  // With a score of 0 there is nothing to count, yet the text must still be filled in.
  PopupGameClearNew* zero = Open(0, 1);
  app.StepFrames(1);
  EXPECT_EQ(zero->tmpTextScore->text, "0");
}

TEST_F(ClearPopup, WithoutAPackageWidgetTheStepSaleRowHidesAndThePanelShrinks) {
  PopupGameClearNew* popup = Open(100, 1);
  app.StepFrames(2);
  EXPECT_FALSE(popup->StepSaleShown());
  EXPECT_EQ(popup->panelBack->sizeDelta.x, 540.0f);
  EXPECT_EQ(popup->panelBack->sizeDelta.y, 510.0f);
  ASSERT_EQ(popup->shopCoinPackageData.size(), 5u);
  EXPECT_EQ(popup->shopCoinPackageData[4].coinValue, 150);
  // The stored index is held within the five packages: 9 is past the end and gives 4, and -2 gives
  // 0.
  PlayerDataManager::Instance().StepPackageIndex = 9;
  EXPECT_EQ(popup->StepPackageIndex(), 4);
  PlayerDataManager::Instance().StepPackageIndex = -2;
  EXPECT_EQ(popup->StepPackageIndex(), 0);
  PlayerDataManager::Instance().StepPackageIndex = 0;
}

TEST_F(ClearPopup, NextWithAdvertStartsTheNextLevelWithThreeMoreMoves) {
  struct Case {
    const char* name;
    std::optional<bool> advert;  // none: no advert ready
    bool next;
  };
  const Case cases[] = {
      {"watched", true, true}, {"skipped", false, false}, {"not ready", {}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Popups().CloseAllPopup(false);
    nexts = 0;
    GameMain::rewardMove3ByADStart = false;
    PopupGameClearNew* popup = Open(100, 1);
    // An outcome left from the case before would answer this one's advert, so the list is emptied
    // first. An empty list stands for no advert ready.
    adOutcomes.clear();
    if (c.advert) adOutcomes.push_back(*c.advert);
    popup->OnPressNextByAD();
    EXPECT_EQ(nexts, c.next ? 1 : 0);
    EXPECT_EQ(GameMain::rewardMove3ByADStart, c.next);
    // Only a watched advert closes the popup; after the other two the player is still on it and
    // can press next.
    EXPECT_EQ(Top(), c.next ? PopupType::PopupNone : PopupType::PopupGameClearNew);
  }
  // The flag outlives the scene; the next level start gives the moves and clears it.
  Popups().CloseAllPopup(false);
  // Set by hand, since the last case above ended with it false.
  GameMain::rewardMove3ByADStart = true;
  auto next = Level(Filler(), 20);
  KeepOneMoveInTheCorner(*next);
  next->gid = 13;
  Start(next);
  app.StepSeconds(3.0f);
  // The level's own 20 moves and the 3 from the advert.
  EXPECT_EQ(Game().MoveCount(), 23);
  EXPECT_FALSE(GameMain::rewardMove3ByADStart);
}

}  // namespace
}  // namespace plumvale
