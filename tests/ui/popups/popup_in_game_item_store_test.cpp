// The in-game booster store: its rows from the price tables and buying a row for coins.
#include <string>
#include <vector>

#include "shop_fixture.h"
#include "ui/popups/popup_in_game_item_store.h"

namespace plumvale::test {
namespace {

// Opens the booster store for one kind of booster and compares what the player sees and pays with
// tables of expected values. OpenStore opens the popup, tells it the kind through SetPopup and
// steps two frames, so a test gets rows that are already filled. The tests then read the row
// widgets directly, or call a row's buy handler and look at the coins, the booster count and the
// popup left on top.
class BoosterStore : public ShopTest {
 public:
  PopupInGameItemStore* OpenStore(BoosterType type) {
    auto* store = dynamic_cast<PopupInGameItemStore*>(
        Popups().Open(PopupType::PopupInGameItemStore, {.enableBlocking = true}));
    if (store != nullptr) store->SetPopup(type, false);
    app.StepFrames(2);
    return store;
  }
  // Returns the one-based place of the first visible mark, or 0 when no mark is visible: a row
  // with only ObjsMark[1] active gives 2. On the way it checks that each mark it passes agrees
  // with its background.
  static int ShownBadge(const ItemsInGameStore& row) {
    for (std::size_t i = 0; i < row.ObjsMark.size(); ++i) {
      EXPECT_EQ(row.ObjsMark[i]->ActiveSelf(), row.ObjsMarkBG[i]->ActiveSelf());
      if (row.ObjsMark[i]->ActiveSelf()) return static_cast<int>(i) + 1;
    }
    return 0;
  }
};

struct RowLook {
  int count;
  const char* cost;
  int badge;
  const char* discount;  // empty: hidden
};

TEST_F(BoosterStore, RowsShowCountCostBadgeAndDiscountOfEachTable) {
  const struct {
    BoosterType type;
    std::vector<RowLook> rows;
  } tables[] = {
      {BoosterType::Hammer,
       {{1, "12", 2, ""},
        {3, "35", 0, "16%\noff"},
        {6, "70", 1, "27%\noff"},
        {10, "116", 0, "30%\noff"}}},
      {BoosterType::CandyPack,
       {{1, "39", 2, ""},
        {3, "113", 0, "16%\noff"},
        {6, "220", 0, "27%\noff"},
        {10, "360", 1, "30%\noff"}}},
      {BoosterType::HBomb,
       {{1, "19", 0, ""},
        {3, "55", 0, "16%\noff"},
        {6, "108", 0, "27%\noff"},
        {10, "176", 0, "30%\noff"}}},
      {BoosterType::VBomb,
       {{1, "19", 0, ""},
        {3, "55", 0, "16%\noff"},
        {6, "108", 0, "27%\noff"},
        {10, "176", 0, "30%\noff"}}},
  };
  for (const auto& table : tables) {
    SCOPED_TRACE(static_cast<int>(table.type));
    PopupInGameItemStore* store = OpenStore(table.type);
    ASSERT_NE(store, nullptr);
    ASSERT_EQ(store->listItems.size(), table.rows.size());
    // The single price is compared with the first row, so the first entry of each expected table
    // must be the one with count 1.
    EXPECT_EQ(PopupInGameItemStore::Get1BoosterPrice(table.type), std::stoi(table.rows[0].cost));
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
      const ItemsInGameStore& row = *store->listItems[i];
      const RowLook& want = table.rows[i];
      EXPECT_EQ(row.TextCount->text, "x" + std::to_string(want.count)) << i;
      EXPECT_EQ(row.TextCost->text, want.cost) << i;
      EXPECT_EQ(ShownBadge(row), want.badge) << i;
      // An empty text means the label must be hidden, and a hidden label's text is not compared.
      const bool sale = std::string(want.discount).size() > 0;
      EXPECT_EQ(row.TextDiscount->GetGameObject()->ActiveSelf(), sale) << i;
      if (sale) {
        EXPECT_EQ(row.TextDiscount->text, want.discount) << i;
      }
      // The icons are indexed by the numeric value of BoosterType, so exactly the icon at that
      // index may be active.
      for (std::size_t k = 0; k < row.ObjsBoosterIcon.size(); ++k)
        EXPECT_EQ(row.ObjsBoosterIcon[k]->ActiveSelf(),
                  static_cast<int>(k) == static_cast<int>(table.type));
    }
    // The store is closed before the next kind is opened, so each pass starts without the previous
    // popup.
    Popups().CloseAllPopup(false);
    app.StepFrames(2);
  }
}

TEST_F(BoosterStore, AKindWithoutATableShowsNoRows) {
  PopupInGameItemStore* store = OpenStore(BoosterType::Shuffle);
  EXPECT_TRUE(store->listItems.empty());
  EXPECT_EQ(PopupInGameItemStore::Get1BoosterPrice(BoosterType::Shuffle), 0);
}

TEST_F(BoosterStore, SixHammersTakeExactlySeventyCoinsAndSixtyNineOpenTheCoinShop) {
  const struct {
    int coins;
    int coinsAfter;
    int hammersGained;
    PopupType top;
  } cases[] = {
      {70, 0, 6, PopupType::PopupNone},
      {69, 69, 0, PopupType::PopupShopCoin},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.coins);
    PlayerDataManager::Instance().SetCoin(c.coins);
    // Read before the purchase because the boosters bought in one case are still there in the
    // next, so only the difference counts.
    const int hammers = Count(BoosterType::Hammer);
    PopupInGameItemStore* store = OpenStore(BoosterType::Hammer);
    // Index 2 is the row of six hammers for 70 coins. With 70 coins the balance drops to 0 and six
    // hammers are added; with 69, one coin short, nothing is taken and the coin shop comes up.
    store->listItems[2]->OnPressBuyItem();
    app.StepFrames(3);
    // The boosters are the player's as soon as the coins are taken.
    EXPECT_EQ(Coins(), c.coinsAfter);
    EXPECT_EQ(Count(BoosterType::Hammer), hammers + c.hammersGained);
    EXPECT_EQ(Popups().CurrentPopupType(), c.top);
    Popups().CloseAllPopup(false);
    app.StepFrames(2);
  }
}

}  // namespace
}  // namespace plumvale::test
