// The booster pack offers, the seasonal packs and the starter pack: what buying grants and what
// closing leads to.
#include <string>

#include "shop_fixture.h"
#include "ui/popups/popup_booster_pack.h"
#include "ui/popups/popup_in_game_item_store.h"
#include "ui/popups/popup_starter_pack.h"

namespace plumvale::test {
namespace {

// Opens pack popups through the shop fixture, buys from them or closes them directly, then reads
// the profile and the popup stack to see what was granted and what came next. The profile holds a
// bought flag per pack type, so these are zeroed before a test starts. A purchase needs frames and
// time before its effects are read, while a plain close is checked at once. Tests that loop over
// cases take stock before acting and compare differences, because the fixture and its profile last
// through the whole loop.
class Packs : public ShopTest {
 public:
  // Walks the enum from 0 up to MAX, so a new pack type is covered as long as its value lies below
  // MAX. The key is the fixed prefix followed by PackTypeName, and a change to either must be made
  // on both the writing and the reading side.
  static void ClearPackFlags() {
    for (int i = 0; i < static_cast<int>(PopupBoosterPack::BoosterPackType::MAX); ++i)
      PlayerDataManager::Prefs().SetInt(
          std::string("BuyBoosterV2") +
              PopupBoosterPack::PackTypeName(static_cast<PopupBoosterPack::BoosterPackType>(i)),
          0);
  }
  void SetUp() override {
    // The base fixture goes first, so the flags are cleared after whatever it sets up.
    ShopTest::SetUp();
    ClearPackFlags();
  }
  // Gives a purchase three frames and then a second of app time to be answered, granted and
  // closed. Reading the results straight after OnPressButtonBuy would be too early.
  void Settle() {
    app.StepFrames(3);
    app.StepSeconds(1.0f);
  }
};

TEST_F(Packs, ClosingASingleBoosterPackOpensThatBoostersStore) {
  const struct {
    PopupType pack;
    BoosterType store;
  } cases[] = {{PopupType::PopupBoosterPackCandyPack, BoosterType::CandyPack},
               {PopupType::PopupBoosterPackHammer, BoosterType::Hammer},
               {PopupType::PopupBoosterPackHBomb, BoosterType::HBomb},
               {PopupType::PopupBoosterPackVBomb, BoosterType::VBomb}};
  for (const auto& c : cases) {
    SCOPED_TRACE(PopupTypeName(c.pack));
    auto* pack = Open<PopupBoosterPack>(c.pack);
    ASSERT_NE(pack, nullptr);
    // Closes without buying, so the store that follows comes from the close alone.
    pack->OnEventClose();
    // The cast gives null when another kind of popup is on top, and the ASSERT then stops the test
    // before store is read.
    auto* store = dynamic_cast<PopupInGameItemStore*>(Popups().CurrentPopup());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(Popups().CurrentPopupType(), PopupType::PopupInGameItemStore);
    EXPECT_EQ(store->boosterType, c.store);
    EXPECT_EQ(store->listItems.size(), 4u);
    // Empties the stack and lets two frames pass, so the next case does not find this store still
    // on top.
    Popups().CloseAllPopup(false);
    app.StepFrames(2);
  }
}

TEST_F(Packs, TheCandyPackPackAsFirstPurchaseGrantsFlagsAndLeadsToTheStore) {
  // Taken before the pack opens, so the later check is on the gain and does not depend on the
  // starting stock.
  const int candy = Count(BoosterType::CandyPack);
  auto* pack = Open<PopupBoosterPack>(PopupType::PopupBoosterPackCandyPack);
  ASSERT_NE(pack, nullptr);
  // Read before the purchase: the pack closes (and goes) once it is bought.
  const int granted = pack->rewardBoosterCount;
  pack->OnPressButtonBuy();
  Settle();
  // The whole list is compared, so a second entry fails the test just as a wrong product does.
  EXPECT_EQ(Cards(), std::vector<std::string>{CardStore::Id(6)});
  EXPECT_EQ(Count(BoosterType::CandyPack), candy + granted);
  // Without this, a pack that grants nothing would still pass the count check above.
  EXPECT_GT(granted, 0);
  PlayerDataManager& player = PlayerDataManager::Instance();
  EXPECT_EQ(player.PayCount, 1);
  EXPECT_TRUE(player.EnabledDoubleShopCoin);
  EXPECT_EQ(player.GetBuyBoosterPack("CandyPack"), 1);
  EXPECT_EQ(Popups().CurrentPopupType(), PopupType::PopupInGameItemStore);
  // A count of one shows that the pack has gone and is not lying beneath the store.
  EXPECT_EQ(Popups().OpenCount(), 1);
}

TEST_F(Packs, SeasonalPacksGrantTheirContentsAndCloseIntoTheirOpenersAction) {
  const struct {
    PopupType popup;
    int step;
    const char* flag;
    int product;
  } cases[] = {{PopupType::PopupBoosterValentinePack1, 1, "ValentinePack_1", 21},
               {PopupType::PopupBoosterChristmasPack2, 2, "ChristmasPack_2", 22}};
  for (const auto& c : cases) {
    SCOPED_TRACE(PopupTypeName(c.popup));
    // Starting from zero lets the coin check below compare with the pack's coins directly, in the
    // second case too.
    PlayerDataManager::Instance().SetCoin(0);
    const int hammers = Count(BoosterType::Hammer);
    int closeActions = 0;
    // Opened by hand because the pack needs a close action. That action holds a reference to
    // closeActions, which lives for one round of the loop, so the popup must be gone before the
    // round ends.
    auto* pack = dynamic_cast<PopupBoosterPack*>(
        Popups().Open(c.popup, {.actionCloseEvent = [&closeActions] { ++closeActions; },
                                .enableOverlapPopup = true,
                                .enableBlocking = true}));
    app.StepFrames(2);
    ASSERT_NE(pack, nullptr);
    pack->OnPressButtonBuy();
    Settle();
    const auto& contents = PopupBoosterPack::SeasonPack(c.step);
    // Looks at the last entry only, since the first case's purchase was made on the same fixture.
    EXPECT_EQ(Cards().back(), CardStore::Id(c.product));
    EXPECT_EQ(Coins(), contents.coins);
    // Relies on the hammers being the first booster in the pack's list; reordering the contents
    // breaks this check.
    EXPECT_EQ(Count(BoosterType::Hammer), hammers + contents.boosters[0].value);
    EXPECT_EQ(PlayerDataManager::Instance().GetBuyBoosterPack(c.flag), 1);
    EXPECT_EQ(closeActions, 1);
    EXPECT_FALSE(Popups().IsOpenPopupNow());
  }
}

// Each seasonal pack is worth its dollar price at the coin shop's 60 coins for $5.99, counting
// each booster at its single price in the booster store.
TEST_F(Packs, SeasonalPacksAreWorthTheirPriceAtTheCoinShopsRate) {
  // About 10.02 coins to the dollar, so $19.99 should be worth about 200 coins and $29.99 about
  // 300. The tolerance of 5 coins leaves room for whole booster prices.
  const float coinsPerDollar = 60.0f / 5.99f;
  const struct {
    int step;
    float dollars;
  } cases[] = {{1, 19.99f}, {2, 29.99f}};
  for (const auto& c : cases) {
    const auto& pack = PopupBoosterPack::SeasonPack(c.step);
    int worth = pack.coins;
    // The contents name boosters by server item index, which has to be turned into a BoosterType
    // before the store can price one.
    for (const RewardItemData& item : pack.boosters)
      worth +=
          item.value * PopupInGameItemStore::Get1BoosterPrice(
                           ServerDataTable::GetBoosterTypeFromServerItemIndex(item.item_index));
    EXPECT_NEAR(static_cast<float>(worth), c.dollars * coinsPerDollar, 5.0f) << c.step;
  }
}

TEST_F(Packs, TheStarterPackGrantsItsContentsAndRunsItsCloseActionOnce) {
  for (bool buy : {true, false}) {
    SCOPED_TRACE(buy);
    PlayerDataManager::Instance().SetCoin(0);
    // The buying round comes first and leaves PayCount at 1, so without this reset the closing
    // round could not expect 0.
    PlayerDataManager::Instance().PayCount = 0;
    const int hammers = Count(BoosterType::Hammer);
    const int candy = Count(BoosterType::CandyPack);
    auto* pack = Open<PopupStarterPack>(PopupType::PopupStarterPack);
    ASSERT_NE(pack, nullptr);
    int ran = 0;
    pack->ActionCloseEvent = [&ran] { ++ran; };
    if (buy) {
      pack->OnPressButtonBuy();
      Settle();
    } else {
      pack->OnEventClose();
      pack->OnEventClose();  // a second close in the same frame (a late tap) runs nothing more
    }
    // Holds for both ways out: a purchase closes the popup by itself and runs the action once, and
    // two closes in a row also run it once.
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(Popups().IsOpenPopupNow());
    EXPECT_EQ(Coins(), buy ? 20 : 0);
    EXPECT_EQ(Count(BoosterType::Hammer), hammers + (buy ? 1 : 0));
    EXPECT_EQ(Count(BoosterType::CandyPack), candy + (buy ? 1 : 0));
    EXPECT_EQ(PlayerDataManager::Instance().PayCount, buy ? 1 : 0);
    Popups().CloseAllPopup(false);
    app.StepFrames(2);
  }
}

}  // namespace
}  // namespace plumvale::test
