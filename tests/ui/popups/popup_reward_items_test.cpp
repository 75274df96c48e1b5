// The reward popup: its slots, the coin flight, and the doubling by a rewarded advert.
#include "ui/popups/popup_reward_items.h"

#include <functional>
#include <string>
#include <vector>

#include "core/profile/player_data_manager.h"
#include "services/ads/ads_manager.h"
#include "ui/popups/reward_setting_quit_templates.h"
#include "ui/ui_fixture.h"

namespace plumvale::test {
namespace {

using P = PopupType;

// Opens the reward popup with one item and plays the advert service itself. The source installed
// in SetUp only records who asked and stores the callback, so nothing is granted until a test
// calls Answer with earned or skipped. A test therefore opens the popup, presses the double
// button, answers, and then looks at the balance and at Top, which may by then be a different
// popup.
class RewardPopup : public UiTest {
 public:
  void SetUp() override {
    UiTest::SetUp();
    RewardSettingQuitTemplates::RegisterAll();
    AdsManager::Instance().rewardedSource = [this](app_event::AdAccessedBy where,
                                                   std::function<void(bool)> answer) {
      asked.push_back(where);
      pending = std::move(answer);
    };
  }
  // The source captures this fixture while AdsManager is shared, so it has to be removed before
  // the fixture is destroyed.
  void TearDown() override { AdsManager::Instance().rewardedSource = {}; }

  PopupRewardItems* Open(ServerItemIndex item, int value, bool doubling) {
    auto* popup = dynamic_cast<PopupRewardItems*>(Popups().Open(P::PopupRewardItems));
    if (popup != nullptr) popup->SetData(item, value, doubling);
    return popup;
  }
  // Moves the stored callback out and empties pending before calling it, so a request made during
  // the answer is kept for a later Answer and one request can't be answered twice. It fails the
  // test if no advert was asked for.
  void Answer(bool earned) {
    auto answer = std::move(pending);
    pending = {};
    ASSERT_TRUE(answer);
    answer(earned);
  }
  // Gives null when the popup on top is of another type, so callers check it before use.
  PopupRewardItems* Top() { return dynamic_cast<PopupRewardItems*>(Popups().CurrentPopup()); }

  std::vector<app_event::AdAccessedBy> asked;
  std::function<void(bool)> pending;
};

TEST_F(RewardPopup, TheGridShowsOneToThreeSlotsCentred) {
  auto* popup = Open(ServerItemIndex::Coin, 5, false);
  ASSERT_NE(popup, nullptr);
  struct Case {
    int count;
    std::vector<bool> shown;
    float x;
  };
  // The grid root moves 100 to the left for each slot after the first: one slot gives 0, two give
  // -100, three give -200. Counts outside one to three keep the position of three, with 0 hiding
  // all the slots and 4 showing just the three that exist.
  for (const Case& c :
       {Case{1, {true, false, false}, 0.0f}, Case{2, {true, true, false}, -100.0f},
        Case{3, {true, true, true}, -200.0f}, Case{0, {false, false, false}, -200.0f},
        Case{4, {true, true, true}, -200.0f}}) {
    SCOPED_TRACE(c.count);
    popup->SetGrid(c.count);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(popup->items[i]->ActiveSelf(), c.shown[i]) << i;
    EXPECT_FLOAT_EQ(popup->gridRoot->GetTransform().LocalPosition().x, c.x);
  }
  popup->SetItem(2, ServerItemIndex::BoosterHammer, 4);
  EXPECT_EQ(popup->tmpTextRewardValue[2]->text, "x 4");
  EXPECT_EQ(popup->RewardCount[2], 4);
  EXPECT_EQ(popup->recvedRewardItemData.item_index, ServerItemIndex::BoosterHammer);
}

TEST_F(RewardPopup, ThreeCoinsDoubledByAnAdvertGiveThreeMoreAndASecondPopup) {
  PlayerDataManager& profile = PlayerDataManager::Instance();
  profile.SetCoinValue(100);
  auto* first = Open(ServerItemIndex::Coin, 3, true);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->tmpTextRewardValue[0]->text, "x 3");
  EXPECT_TRUE(first->ObjButtonRewardVideoAD->ActiveSelf());
  // Counting starts afresh here, so the waits below can expect 1 after the first flight and 2
  // after the second.
  hub->coinsLanded = 0;
  ASSERT_TRUE(app.StepUntil([&] { return hub->coinsLanded == 1; }, 400)) << "the coin flight";

  first->OnPressDoubleRewardForWatchAD();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], app_event::AdAccessedBy::DailySpin);
  Answer(true);
  // Only the advert's share is credited: opening the popup for three coins leaves the balance at
  // 100, so the result is 103 and not 106.
  EXPECT_EQ(profile.Coin(), 103);
  auto* second = Top();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  // The second popup takes the place of the first instead of lying over it, and it offers no
  // further doubling.
  EXPECT_EQ(Popups().OpenCount(), 1);
  EXPECT_FALSE(second->ObjButtonRewardVideoAD->ActiveSelf());
  EXPECT_FALSE(second->enableBackBlockingClose);
  EXPECT_EQ(second->RewardCount[0], 3);
  ASSERT_TRUE(app.StepUntil([&] { return hub->coinsLanded == 2; }, 400)) << "a second flight";
  // Set by hand so that the claim has a frozen label to release.
  UIManager::holdOnUpdateCoin = true;
  second->OnPressClaim();
  EXPECT_FALSE(UIManager::holdOnUpdateCoin) << "the claim unfreezes the coin label";
  EXPECT_EQ(Popups().OpenCount(), 0);
  // The claim closes the popup without crediting the coins again.
  EXPECT_EQ(profile.Coin(), 103);
}

TEST_F(RewardPopup, ASkippedAdvertKeepsThePopupAndItsButton) {
  PlayerDataManager& profile = PlayerDataManager::Instance();
  profile.SetCoinValue(100);
  auto* popup = Open(ServerItemIndex::Coin, 3, true);
  popup->OnPressDoubleRewardForWatchAD();
  Answer(false);
  EXPECT_EQ(Top(), popup);
  EXPECT_TRUE(popup->ObjButtonRewardVideoAD->ActiveSelf());
  EXPECT_EQ(profile.Coin(), 100);
}

TEST_F(RewardPopup, AnAdvertThatIsNotReadyChangesNothing) {
  // Removes the source that SetUp installed, so the press finds no advert to show and no callback
  // is stored.
  AdsManager::Instance().rewardedSource = {};
  auto* popup = Open(ServerItemIndex::Coin, 3, true);
  popup->OnPressDoubleRewardForWatchAD();
  EXPECT_EQ(Top(), popup);
  EXPECT_EQ(Popups().OpenCount(), 1);
}

TEST_F(RewardPopup, ABoosterIsDoubledIntoItsCount) {
  PlayerDataManager& profile = PlayerDataManager::Instance();
  // The profile may already hold hammers, so the check is on the gain: the advert adds 2, the
  // amount shown in the popup, and not 4.
  const int before = profile.BoosterCount[static_cast<int>(BoosterType::Hammer)];
  auto* popup = Open(ServerItemIndex::BoosterHammer, 2, true);
  popup->OnPressDoubleRewardForWatchAD();
  Answer(true);
  EXPECT_EQ(profile.BoosterCount[static_cast<int>(BoosterType::Hammer)], before + 2);
  ASSERT_NE(Top(), nullptr);
  EXPECT_EQ(Top()->rewardItemIndex[0], ServerItemIndex::BoosterHammer);
}

}  // namespace
}  // namespace plumvale::test
