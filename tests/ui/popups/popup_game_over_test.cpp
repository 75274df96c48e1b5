// The game-over popup: the goals still missing, and the continues (coins, a rewarded advert, the
// extra-moves product), each of which grants what it was paid with or takes nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/profile/player_data_manager.h"
#include "level/collect_block_type.h"
#include "level/level_table_loader.h"
#include "level/map_data.h"
#include "platform/render/render_world.h"
#include "platform/ui/rect_transform.h"
#include "support/level_flow_fixture.h"
#include "ui/popups/popup_game_over.h"

namespace plumvale {
namespace {

// Loses levels on purpose by setting the moves to zero and reporting the loss, then works the
// game-over popup that follows. The continue tests press one of three ways to go on and check the
// popup on top, the coins, the payment count and, after some time, whether the level is running
// again. The goal tests write the remaining counts straight into the game and read the widgets the
// popup builds from them. Counts must be in place before the popup opens.
std::vector<std::string> Filler() { return std::vector<std::string>(9, std::string(9, '.')); }

// The profile is put back to a non-paying player at level 12 with no failed streak before each
// test.
class GameOver : public test::LevelFlowTest {
 protected:
  void SetUp() override {
    LevelFlowTest::SetUp();
    auto& profile = PlayerDataManager::Instance();
    profile.lastLevelStreakFailCount = 0;
    profile.CurrentLevelNo = 12;
    profile.PayCount = 0;
  }
  // A level out of moves, its game-over popup up.
  PopupGameOver* Lose() {
    // Adds no collect goals and waits for PopupGameOver; the level nine test, which has goals,
    // waits for PopupGameOverCollectInfo.
    auto level = Level(Filler(), 1);
    KeepOneMoveInTheCorner(*level);
    level->gid = 12;
    Start(level);
    // The moves go to zero before the loss is reported, so the popup opens on a level that has
    // truly run out and a later count shows just what was granted.
    Game().SetMoveCount(0);
    Game().ResultGameLose(GameFailResultReason::ScoreNoStar);
    app.StepUntil([] { return Top() == PopupType::PopupGameOver; }, 300);
    app.StepFrames(1);
    // Gives null if the popup did not come within the wait, so callers check it before use.
    return TopAs<PopupGameOver>();
  }
};

// One row per way to pay and answer. The continue costs 18 coins: 17 is one short and leads to the
// coin shop, and 18 leaves 0. The advert and product rows carry 5 coins, which must still be 5
// afterwards, since neither of them spends coins.
TEST_F(GameOver, ContinueMatrix) {
  enum class Way { Coins, Advert, Product };
  struct Case {
    const char* name;
    Way way;
    int coins;
    std::optional<bool> advert;
    std::optional<Purchase> purchase;
    int moves;  // moves granted; 0: the level stays lost
    int coinsAfter;
    PopupType top;  // what is up after the press
    int payCountAfter;
  };
  const Case cases[] = {
      {"17 coins open the coin shop", Way::Coins, 17, {}, {}, 0, 17, PopupType::PopupShopCoin, 0},
      {"18 coins buy 10 moves", Way::Coins, 18, {}, {}, 10, 0, PopupType::PopupNone, 0},
      {"an advert watched gives 3 moves", Way::Advert, 5, true, {}, 3, 5, PopupType::PopupNone, 0},
      {"an advert skipped gives nothing",
       Way::Advert,
       5,
       false,
       {},
       0,
       5,
       PopupType::PopupGameOver,
       0},
      {"a purchase gives 10 moves",
       Way::Product,
       5,
       {},
       Purchase::Success,
       10,
       5,
       PopupType::PopupNone,
       1},
      {"a cancelled purchase gives nothing",
       Way::Product,
       5,
       {},
       Purchase::Cancel,
       0,
       5,
       PopupType::PopupGameOver,
       0},
      {"a failed purchase says so",
       Way::Product,
       5,
       {},
       Purchase::Fail,
       0,
       5,
       PopupType::PopupInAppPurchaseFailed,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Popups().CloseAllPopup(false);
    auto& profile = PlayerDataManager::Instance();
    profile.PayCount = 0;
    // The advert rows leave this set, and the button checked below would then be hidden in the
    // rows after them.
    profile.ExtraMoveAdWatched = false;
    PopupGameOver* popup = Lose();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->ObjButtonAD->ActiveSelf());
    // Set after the popup is up and before the press, so the price is checked against these coins.
    profile.SetCoin(c.coins);
    adOutcomes.clear();
    if (c.advert) adOutcomes.push_back(*c.advert);
    // An empty value means that no purchase answer is scripted, as in the coin and advert rows.
    purchase = c.purchase;
    const int candyPacks = profile.BoosterCount[static_cast<size_t>(BoosterType::CandyPack)];
    switch (c.way) {
      case Way::Coins:
        popup->OnEventOK();
        break;
      case Way::Advert:
        popup->OnPressAD();
        break;
      case Way::Product:
        popup->OnPressBuyPackage();
        break;
    }
    // Read with no frame stepped since the press: the scripted advert or purchase has already been
    // answered when the call returns.
    EXPECT_EQ(Top(), c.top);
    EXPECT_EQ(profile.Coin(), c.coinsAfter);
    EXPECT_EQ(profile.PayCount, c.payCountAfter);
    // True for the skipped advert as well as the watched one, so a skip uses up the level's advert
    // too.
    if (c.way == Way::Advert) {
      EXPECT_TRUE(profile.ExtraMoveAdWatched);
    }
    // The stack and the profile change at once, but the level gets two seconds to take up play
    // again before its state is read.
    app.StepSeconds(2.0f);
    if (c.moves > 0) {
      EXPECT_FALSE(Game().isGameResult);
      EXPECT_TRUE(Game().isPlaying);
      EXPECT_FALSE(Game().waitContinue);
      // The count stood at 0 when the level was lost, so it now equals the grant: 10 or 3.
      EXPECT_EQ(Game().MoveCount(), c.moves);
    } else {
      EXPECT_TRUE(Game().isGameResult);
      EXPECT_EQ(Game().MoveCount(), 0);
    }
    if (c.purchase == Purchase::Success) {
      // The candy pack of the product is credited and set off at once on a cell of the board.
      app.StepSeconds(3.0f);
      // The product's candy pack is added and then used, so the stock may end where it began; it
      // must not fall below that, which would mean one of the player's own was spent.
      EXPECT_GE(profile.BoosterCount[static_cast<size_t>(BoosterType::CandyPack)], candyPacks);
    }
  }
}

TEST_F(GameOver, AnAdvertOnceWatchedInALevelIsNotOfferedAgain) {
  auto& profile = PlayerDataManager::Instance();
  profile.ExtraMoveAdWatched = false;
  PopupGameOver* popup = Lose();
  // The advert is skipped here, and that alone is enough to withdraw the offer.
  adOutcomes = {false};
  popup->OnPressAD();
  Popups().CloseAllPopup(false);
  // A new popup on the same lost level. The old pointer is not used again; the button is read from
  // the popup now on top.
  Popups().Open(PopupType::PopupGameOver);
  app.StepFrames(1);
  EXPECT_FALSE(TopAs<PopupGameOver>()->ObjButtonAD->ActiveSelf());
}

TEST_F(GameOver, GoalListOfBothKinds) {
  auto level = Level(Filler(), 1);
  KeepOneMoveInTheCorner(*level);
  level->collectBlocks[0] = {"N1", 20};
  level->collectBlocks[1] = {"N2", 10};
  Start(level);
  const int first = static_cast<int>(level->collectBlocks[0].GetCollectBlockType());
  const int second = static_cast<int>(level->collectBlocks[1].GetCollectBlockType());
  // A type that was not recognised would be negative and must not be used as an index below.
  ASSERT_GE(first, 0);
  ASSERT_GE(second, 0);
  // These are the amounts still to collect, not those collected: the first goal is met and the
  // second has 3 of its 10 to go.
  Game().countOfEachTargetCount[static_cast<size_t>(first)] = 0;
  Game().countOfEachTargetCount[static_cast<size_t>(second)] = 3;
  for (PopupType kind : {PopupType::PopupGameOver, PopupType::PopupGameOverCollectInfo}) {
    SCOPED_TRACE(std::string(PopupTypeName(kind)));
    Popups().CloseAllPopup(false);
    Popups().Open(kind);
    app.StepFrames(1);
    auto* popup = TopAs<PopupGameOver>();
    ASSERT_NE(popup, nullptr);
    const auto widgets = popup->TargetList->GetComponentsInChildren<CollectBlockByGameOver>(true);
    // PopupGameOver lists only the goals still open, here one, while PopupGameOverCollectInfo
    // lists both.
    const bool every = kind == PopupType::PopupGameOverCollectInfo;
    ASSERT_EQ(widgets.size(), every ? 2u : 1u);
    // The open goal is last in either list: the only widget in one, the second of two in the
    // other.
    const CollectBlockByGameOver* open = widgets.back();
    EXPECT_EQ(open->TextCount->text, "<color=#ff0000ff>3 </color>/10");
    EXPECT_FALSE(open->ObjCheck->ActiveSelf());
    if (every) {
      EXPECT_TRUE(widgets.front()->ObjCheck->ActiveSelf());
      // A met goal shows its tick in place of the count, so the text object is switched off.
      EXPECT_FALSE(widgets.front()->TextCount->GetGameObject()->ActiveSelf());
    }
  }
}

// Level 9 lost with crackers and cages left and its orange chips collected: every goal stands
// in its own place, the two to go with what is left of them, the met one with its tick only.
TEST_F(GameOver, LevelNineLostListsEachGoalInItsOwnPlace) {
  ASSERT_TRUE(LoadPackedLevelTables(SourceTableDir()));
  std::shared_ptr<MapData> level = LoadLevelForPlay(9);
  ASSERT_NE(level, nullptr);
  Start(level, 2);
  // A reference into the game, so these writes are what the popup will read. They come after Start
  // and before the loss is reported.
  auto& left = Game().countOfEachTargetCount;
  left[static_cast<size_t>(CollectBlockType::ChocolateJail)] = 1;  // O1:5, the cages
  left[static_cast<size_t>(CollectBlockType::Crunky)] = 2;         // O2.1:6, the crackers
  left[static_cast<size_t>(CollectBlockType::NormalOrange)] = 0;   // N2:15
  Game().SetMoveCount(0);
  Game().ResultGameLose(GameFailResultReason::ScoreNoStar);
  // The plain wait on the popup kind also checks that a loss with collect goals leads to the
  // fuller list.
  ASSERT_TRUE(app.StepUntil([] { return Top() == PopupType::PopupGameOverCollectInfo; }, 300));
  app.StepFrames(1);
  platform::RenderWorld::Get().Prepare();
  auto* popup = TopAs<PopupGameOver>();
  ASSERT_NE(popup, nullptr);
  const auto widgets = popup->TargetList->GetComponentsInChildren<CollectBlockByGameOver>(true);
  // Three, although one goal is met: it keeps its own widget here. The match also keeps the index
  // into expected within its three rows.
  ASSERT_EQ(widgets.size(), 3u);
  struct Shown {
    CollectBlockType kind;
    const char* count;  // nothing: met, with its tick
  };
  const Shown expected[] = {{CollectBlockType::ChocolateJail, "<color=#ff0000ff>1 </color>/5"},
                            {CollectBlockType::Crunky, "<color=#ff0000ff>2 </color>/6"},
                            {CollectBlockType::NormalOrange, nullptr}};
  for (size_t i = 0; i < widgets.size(); ++i) {
    SCOPED_TRACE(i);
    const CollectBlockByGameOver& w = *widgets[i];
    EXPECT_EQ(w.collectType, expected[i].kind);
    // A null count stands for a met goal, so the tick and the count are opposites: exactly one of
    // them is active.
    EXPECT_EQ(w.ObjCheck->ActiveSelf(), expected[i].count == nullptr);
    EXPECT_EQ(w.TextCount->GetGameObject()->ActiveSelf(), expected[i].count != nullptr);
    if (expected[i].count != nullptr) {
      EXPECT_EQ(w.TextCount->text, expected[i].count);
    }
  }
  // Side by side: no widget's box covers another's.
  for (size_t i = 1; i < widgets.size(); ++i) {
    // Comparing neighbours is enough: if each box ends before the next begins, no two further
    // apart can overlap.
    platform::Vec3 a[4], b[4];
    platform::RectOf(widgets[i - 1]->GetGameObject())->GetWorldCorners(a);
    platform::RectOf(widgets[i]->GetGameObject())->GetWorldCorners(b);
    EXPECT_LE(a[2].x, b[0].x) << "widget " << i - 1 << " reaches over widget " << i;
  }
}

}  // namespace
}  // namespace plumvale
