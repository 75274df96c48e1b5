// The pre-level toggles: marks, the coin purchase and the marks kept across openings.
#include <gtest/gtest.h>

#include "boosters/booster_templates.h"
#include "boosters/pre_booster.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/templates.h"
#include "tests/boosters/booster_fixture.h"

namespace plumvale::test {
namespace {

class PreBoosters : public BoosterTest {
 protected:
  // One opening of the level-start popup's toggle of a kind.
  PreBooster& Open(BoosterType type) {
    BoosterTemplates::RegisterMissing();
    platform::GameObject* go = platform::Instantiate(BoosterTemplates::PRE_BOOSTER);
    auto* toggle = go->GetComponent<PreBooster>();
    toggle->boosterType = type;
    app.StepFrames(1);
    return *toggle;
  }
  void Close(PreBooster& toggle) {
    platform::Destroy(toggle.GetGameObject());
    app.StepFrames(1);
  }
  static PlayerDataManager& Profile() { return PlayerDataManager::Instance(); }
};

// One press on a toggle: what it leaves.
struct PressCase {
  const char* name;
  BoosterType type;
  int count;
  int coins;
  bool markedAfter;
  int countAfter;
  int coinsAfter;
  bool coinShop;
};

TEST_F(PreBoosters, APressMarksBuysOrOpensTheCoinShop) {
  const PressCase cases[] = {
      {"moves, 2 left", BoosterType::PrePlusMove, 2, 0, true, 2, 0, false},
      {"line bomb, none left, 5 coins", BoosterType::PreHBomb, 0, 5, true, 1, 2, false},
      {"area bomb, none left, 2 coins", BoosterType::PreSimpleBomb, 0, 2, false, 0, 2, true},
  };
  for (const PressCase& c : cases) {
    SCOPED_TRACE(c.name);
    PopupManager::Instance().CloseAllPopup(false);
    Profile().markPreBooster.fill(false);
    Profile().runPreBooster.fill(false);
    AppEventManager::Instance().sentEvents.clear();
    SetCount(c.type, c.count);
    Profile().SetCoinValue(c.coins);
    PreBooster& toggle = Open(c.type);
    EXPECT_FALSE(toggle.onSelect);
    toggle.UseBooster(false);
    app.StepFrames(2);
    const auto i = static_cast<size_t>(Profile().GetPreBoosterIndex(c.type));
    EXPECT_EQ(toggle.onSelect, c.markedAfter);
    EXPECT_EQ(Profile().runPreBooster[i], c.markedAfter);
    EXPECT_EQ(Profile().markPreBooster[i], c.markedAfter);
    EXPECT_EQ(Count(c.type), c.countAfter);
    EXPECT_EQ(Profile().Coin(), c.coinsAfter);
    EXPECT_EQ(PopupManager::Instance().CurrentPopupType() == PopupType::PopupShopCoin, c.coinShop);
    const bool bought = c.count == 0 && !c.coinShop;
    EXPECT_EQ(Sent("PreBoosterPurchased"), bought);
    EXPECT_EQ(Sent("CoinConsumed"), bought);
    // A marked toggle hides its badge; an unmarked one with none left shows its price.
    EXPECT_FALSE(toggle.buttonNumberObj->ActiveSelf());
    EXPECT_EQ(toggle.priceObj->ActiveSelf(), c.countAfter == 0);
    Close(toggle);
  }
}

TEST_F(PreBoosters, ASecondPressUnmarksAndShowsTheCount) {
  SetCount(BoosterType::PrePlusMove, 2);
  PreBooster& toggle = Open(BoosterType::PrePlusMove);
  toggle.UseBooster(false);
  toggle.UseBooster(false);
  EXPECT_FALSE(toggle.onSelect);
  EXPECT_FALSE(Profile().runPreBooster[0]);
  EXPECT_TRUE(toggle.buttonNumberObj->ActiveSelf());
  EXPECT_EQ(toggle.tmpTextBoosterCount->text, "2");
}

TEST_F(PreBoosters, AMarkComesBackAtTheNextOpeningWhileBoostersAreLeft) {
  SetCount(BoosterType::PreHBomb, 1);
  PreBooster& first = Open(BoosterType::PreHBomb);
  first.UseBooster(false);
  Close(first);
  // The level start spends it and clears the run flag; the choice stays.
  Profile().runPreBooster[1] = false;
  PreBooster& second = Open(BoosterType::PreHBomb);
  EXPECT_TRUE(second.onSelect);
  EXPECT_TRUE(Profile().runPreBooster[1]);
  Close(second);
  // With none left it comes up unmarked, showing its price; the choice is kept.
  SetCount(BoosterType::PreHBomb, 0);
  Profile().runPreBooster[1] = false;
  PreBooster& third = Open(BoosterType::PreHBomb);
  EXPECT_FALSE(third.onSelect);
  EXPECT_FALSE(Profile().runPreBooster[1]);
  EXPECT_TRUE(Profile().markPreBooster[1]);
  EXPECT_TRUE(third.priceObj->ActiveSelf());
  EXPECT_EQ(third.priceObj->GetTransform()
                .Find("Text (TMP)")
                ->GetGameObject()
                ->GetComponent<platform::Text>()
                ->text,
            "3");
}

}  // namespace
}  // namespace plumvale::test
