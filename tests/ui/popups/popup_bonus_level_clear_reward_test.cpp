// The bonus box: which reward a draw gives, the price of the second and third box whichever is
// chosen, the coin shop when the coins are short, and presses that take nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/profile/player_data_manager.h"
#include "platform/ui/rect_transform.h"
#include "support/level_flow_fixture.h"
#include "ui/popups/popup_bonus_level_clear_reward.h"

namespace plumvale {
namespace {

using I = ServerItemIndex;

// Opens the bonus box popup with a fixed draw in place of chance, and checks rewards, prices and
// the close action. The fixture hooks the popup's static dice to `nextDraw`, which a test can set
// to choose the reward. Boxes are pressed by handing the popup the object found by name, and a
// test waits for the opening animation to end before it presses the next box. Coins are read from
// the shared player profile, which each priced test sets first.
class BonusBox : public test::LevelFlowTest {
 protected:
  void SetUp() override {
    LevelFlowTest::SetUp();
    MapData::main = Level(std::vector<std::string>(9, std::string(9, '.')));
    // The hook reads `nextDraw` at the time of each draw, so a test may change it after SetUp.
    PopupBonusLevelClearReward::drawDice.Set([this](int) { return nextDraw; });
  }
  void TearDown() override {
    // The hook is static and holds a pointer to this fixture, so it must not outlive the test.
    PopupBonusLevelClearReward::drawDice.Reset();
    LevelFlowTest::TearDown();
  }
  PopupBonusLevelClearReward* Open() {
    Popups().Open(PopupType::PopupBonusLevelClearReward,
                  {.actionCloseEvent = [this] { ++closes; }});
    app.StepFrames(1);
    return TopAs<PopupBonusLevelClearReward>();
  }
  // Searches inactive children too and returns the first match, or null if there is none. The
  // bonus popup must be on top, because the search starts from it.
  platform::GameObject* BoxObject(const std::string& name) {
    auto* popup = TopAs<PopupBonusLevelClearReward>();
    for (auto* child :
         popup->GetGameObject()->GetComponentsInChildren<platform::RectTransform>(true))
      if (child->GetGameObject()->GetName() == name) return child->GetGameObject();
    return nullptr;
  }
  int nextDraw = 0;
  int closes = 0;
};

TEST_F(BonusBox, DrawTable) {
  struct Case {
    int draw;
    I item;
    int value;
  };
  const auto table = PopupBonusLevelClearReward::DefaultTable();
  int total = 0;
  for (const auto& row : table) total += row.prob;
  // The weights add up to 1000, so draws 0 to 999 each fall on a row and 1000 is the first one
  // past the end.
  EXPECT_EQ(total, 1000);
  // Mostly the edges between rows: 0 to 299 gives 2 coins, 300 to 399 gives 3, and 400 is the
  // first draw of the next row.
  const Case cases[] = {{0, I::Coin, 2},   {299, I::Coin, 2}, {300, I::Coin, 3},
                        {399, I::Coin, 3}, {400, I::Coin, 5}, {999, I::PreBoosterSimpleBomb, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE("draw " + std::to_string(c.draw));
    const RewardBoxProbData* r = PopupBonusLevelClearReward::RewardForDraw(table, c.draw);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->item_index, c.item);
    EXPECT_EQ(r->value, c.value);
  }
  EXPECT_EQ(PopupBonusLevelClearReward::RewardForDraw(table, 1000), nullptr);
}

TEST_F(BonusBox, OnlyTheSecondAndThirdOpeningCostWhicheverBoxIsChosen) {
  for (const std::vector<std::string>& order :
       {std::vector<std::string>{"0", "1", "2"}, {"2", "0", "1"}, {"1", "2", "0"}}) {
    SCOPED_TRACE(order[0] + order[1] + order[2]);
    Popups().CloseAllPopup(false);
    auto& profile = PlayerDataManager::Instance();
    profile.SetCoin(100);
    nextDraw = 310;  // 3 coins each
    PopupBonusLevelClearReward* popup = Open();
    ASSERT_NE(popup, nullptr);
    std::vector<int> paid;
    for (const std::string& name : order) {
      const int before = profile.Coin();
      popup->OnOpenRewardBox(BoxObject(name));
      // Measured right after the press, so it holds the price alone. The reward of 3 coins must
      // not be credited yet, or it would hide the price.
      paid.push_back(before - profile.Coin());
      ASSERT_TRUE(app.StepUntil([&] { return !popup->isAnimate; }, 200));
      app.StepSeconds(0.5f);
    }
    EXPECT_EQ(paid, (std::vector<int>{0, 3, 3}));
    EXPECT_EQ(popup->remainRewardBoxCount, 0);
    ASSERT_EQ(popup->revealed.size(), 3u);
    // Two paid openings at 3 coins and three rewards of 3: 100 - 6 + 9 = 103.
    EXPECT_EQ(profile.Coin(), 100 - 6 + 3 * 3);
    EXPECT_TRUE(popup->ObjCloseButton->ActiveSelf());
  }
}

TEST_F(BonusBox, ShortOfCoinsOpensTheShopAndAPressOffTheBoxesTakesNothing) {
  auto& profile = PlayerDataManager::Instance();
  // One coin less than the price of 3, so the free first opening works and the second cannot be
  // paid for.
  profile.SetCoin(2);
  // A reward that is not coins keeps the balance at 2, so the player stays short for the next box.
  nextDraw = 450;  // a hammer
  PopupBonusLevelClearReward* popup = Open();
  popup->OnOpenRewardBox(BoxObject("1"));
  ASSERT_TRUE(app.StepUntil([&] { return !popup->isAnimate; }, 200));
  app.StepSeconds(0.5f);
  ASSERT_EQ(popup->revealed.size(), 1u);
  EXPECT_EQ(popup->revealed[0].item_index, I::BoosterHammer);
  const int coins = profile.Coin();
  EXPECT_EQ(coins, 2);
  // Not a box: nothing taken, nothing opened.
  popup->OnOpenRewardBox(BoxObject("blank"));
  popup->OnOpenRewardBox(nullptr);
  EXPECT_EQ(popup->remainRewardBoxCount, 2);
  EXPECT_EQ(profile.Coin(), coins);
  profile.SetCoin(2);
  popup->OnOpenRewardBox(BoxObject("2"));
  EXPECT_EQ(profile.Coin(), 2);
  // The refused press must leave the box unopened as well as the coins untouched, so it can still
  // be opened later.
  EXPECT_EQ(popup->remainRewardBoxCount, 2);
  EXPECT_EQ(Top(), PopupType::PopupShopCoin);
}

TEST_F(BonusBox, ClosingRunsTheCloseActionOnce) {
  PopupBonusLevelClearReward* popup = Open();
  nextDraw = 0;
  popup->OnOpenRewardBox(BoxObject("0"));
  // Long enough for the box to finish opening before the popup is closed.
  app.StepSeconds(2.5f);
  popup->OnEventClose();
  EXPECT_EQ(closes, 1);
}

}  // namespace
}  // namespace plumvale
