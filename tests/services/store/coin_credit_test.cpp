// Purchases credited by the store layer, on the player's road: the shop's buy button pressed by
// the pointer, the simulated store's purchase card, and meanwhile the shop gone (the popups
// cleared by a scene change), the app restarted before it heard of the completion, or killed in
// the middle of the credit.
#include "services/store/coin_credit.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "core/analytics/app_event_manager.h"
#include "core/events/season_spin_event_data.h"
#include "core/net/server_data_table.h"
#include "core/profile/player_data_manager.h"
#include "core/scenes/scene_control_manager.h"
#include "platform/files/files.h"
#include "platform/input/input.h"
#include "platform/render/graphics.h"
#include "platform/render/null_render_backend.h"
#include "platform/render/presentation.h"
#include "platform/ui/event_system.h"
#include "services/store/offer_tables.h"
#include "services/store_run.h"
#include "support/temp_dir.h"
#include "support/widget_tap.h"
#include "ui/popups/items_shop_coin_package.h"
#include "ui/popups/popup_shop_coin.h"

namespace plumvale::test {
namespace {

// Every product of the catalogue, each at 0.99 in the store's currency.
std::map<std::string, std::string> EveryProductOnSale() {
  nlohmann::json list = nlohmann::json::array();
  for (const char* id : IAPManager::productIds)
    list.push_back({{"id", id}, {"price", 0.99}, {"price_text", "$0.99"}});
  return {{"PLUMVALE_STORE_SIM_PRODUCTS", list.dump()}};
}

int Count(BoosterType type) {
  return PlayerDataManager::Instance().BoosterCount[static_cast<std::size_t>(type)];
}

// One start of the app on a data folder, with the shops on a 540 x 960 screen under the pointer.
class ShopRun {
 public:
  explicit ShopRun(const std::filesystem::path& data) : run(data, EveryProductOnSale()) {
    platform::Presentation::Install(run.app.Engine(), &Screen());
    platform::GameObject::Create("EventSystem")->AddComponent<platform::EventSystem>();
    // The profile's start loads the cached tables; the shop's coin rows come after it.
    PlayerDataManager::Instance().LoadProfile();
    auto& table = ServerDataTable::Instance().m_dicTableCoin;
    table.clear();
    for (int lid = 1; lid <= 5; ++lid) {
      PacketDataSpecCoin row;
      row.lid = lid;
      row.coin = 70 * lid;
      row.price = 1.99f * static_cast<float>(lid);
      row.view = 1;
      table[lid] = row;
    }
    ready = run.StoreReady();
    run.app.StepFrames(2);
  }

  static platform::NullRenderBackend& Screen() {
    static platform::NullRenderBackend backend(540, 960);
    return backend;
  }

  Popup* Open(PopupType type) {
    Popup* popup = run.popups->Open(type, {.enableBlocking = true});
    run.app.StepSeconds(1.0f);  // its opening tween played
    return popup;
  }

  void PressBack() {
    for (bool down : {true, false}) {
      platform::Input::Feed(platform::InputEvent::Key(platform::KeyCode::Escape, down));
      run.app.StepFrames(1);
    }
  }

  // The store has answered every purchase and the app has finished them.
  bool Settled() {
    return run.app.StepUntil(
        [this] {
          return !run.presenter.HasOpenCard() && !run.services->Store().IsPurchasing() &&
                 run.services->Store().UnfinishedPurchases().empty();
        },
        200);
  }

  StoreRun run;
  bool ready = false;
};

class PurchaseRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Input::Reset();
    platform::Graphics::SetBackend(&ShopRun::Screen());
  }
  void TearDown() override {
    platform::Graphics::SetBackend(nullptr);
    platform::Input::Reset();
  }
  TempDir dir;
};

platform::GameObject* Named(Popup* popup, const std::string& name) {
  return popup != nullptr ? PopupShopCoin::FindChildByNameRecursive(popup->GetGameObject(), name)
                          : nullptr;
}

// What one offer's buy button gives, and where to find the button.
struct OfferCase {
  const char* name;
  PopupType popup;
  std::function<platform::GameObject*(Popup*)> button;
  // The player's payments before, and whether the double-coin shop was on.
  int paidBefore;
  int coins;
  int hammers;
  const char* boughtPack;  // the pack flag it sets, or none
  bool doubleShopAfter;
  float catalogueDollars;
};

std::vector<OfferCase> Offers() {
  auto buyButton = [](Popup* popup) { return Named(popup, "ButtonBuy"); };
  return {
      {"the second row of the double-coin shop, twice its 140 coins",
       PopupType::PopupCoinDoubleShop,
       [](Popup* popup) {
         auto* shop = dynamic_cast<PopupShopCoin*>(popup);
         return shop != nullptr
                    ? PopupShopCoin::FindChildByNameRecursive(shop->listItem[1].Get(), "Button_Buy")
                    : nullptr;
       },
       2, 280, 0, nullptr, false, 12.99f},
      {"the third bundle of the coin shop, the first purchase", PopupType::PopupShopCoin,
       [](Popup* popup) {
         auto* shop = dynamic_cast<PopupShopCoin*>(popup);
         return shop != nullptr ? shop->shopCoinPackageBehavior[2]->ButtonPurchase->GetGameObject()
                                : nullptr;
       },
       0, 300, 2, nullptr, true, 49.99f},
      {"the hammer pack", PopupType::PopupBoosterPackHammer, buyButton, 0, 0, 4, "Hammer", true,
       4.99f},
      {"the starter pack", PopupType::PopupStarterPack, buyButton, 0, 20, 1, nullptr, true, 2.99f},
      {"the seasonal big pack", PopupType::PopupBoosterChristmasPack2, buyButton, 1, 160, 2,
       "ChristmasPack_2", false, 29.99f},
  };
}

// Opens the offer of `c` to a player with its payments and presses its buy button: the store's
// card is then up. Returns the hammers the player held before.
int PressBuy(ShopRun& app, const OfferCase& c) {
  PlayerDataManager& player = PlayerDataManager::Instance();
  player.PayCount = c.paidBefore;
  player.EnabledDoubleShopCoin = c.popup == PopupType::PopupCoinDoubleShop;
  player.SavePayInfo();
  const int hammers = Count(BoosterType::Hammer);
  Popup* popup = app.Open(c.popup);
  EXPECT_NE(popup, nullptr);
  EXPECT_TRUE(TapWidget(app.run.app, c.button(popup)));
  EXPECT_TRUE(app.run.presenter.HasOpenCard());
  return hammers;
}

// The offer of `c` given once: its coins and items, one payment and what the payment switches.
void ExpectCreditedOnce(const OfferCase& c, int hammersBefore) {
  PlayerDataManager& player = PlayerDataManager::Instance();
  EXPECT_EQ(player.Coin(), c.coins);
  EXPECT_EQ(Count(BoosterType::Hammer), hammersBefore + c.hammers);
  EXPECT_EQ(player.PayCount, c.paidBefore + 1);
  EXPECT_EQ(player.EnabledDoubleShopCoin, c.doubleShopAfter);
  EXPECT_FLOAT_EQ(player.PayTotalDollar, c.catalogueDollars);
  if (c.boughtPack != nullptr) {
    EXPECT_EQ(player.GetBuyBoosterPack(c.boughtPack), 1);
  }
  EXPECT_TRUE(IAPManager::Instance().PendingPurchases().empty());
}

// The shop asked for the purchase and went before the store answered (a scene change cleared the
// popups): the store layer credits it all the same, once, and the loading overlay that covered
// the purchase comes down with the shop, so the back key works again.
TEST_F(PurchaseRoad, APurchaseIsCreditedOnceWhenItsShopWentBeforeTheStoreAnswered) {
  for (const OfferCase& c : Offers()) {
    SCOPED_TRACE(c.name);
    TempDir data;
    ShopRun app(data / "data");
    ASSERT_TRUE(app.ready);
    const int hammers = PressBuy(app, c);
    EXPECT_TRUE(UIManager::Instance().IsModalLoading);

    SceneControlManager::onSceneChangeStart();
    ASSERT_TRUE(app.Settled());
    app.run.app.StepSeconds(2.0f);

    ExpectCreditedOnce(c, hammers);
    EXPECT_EQ(app.run.popups->OpenCount(), 0);
    EXPECT_FALSE(UIManager::Instance().IsModalLoading);
    EXPECT_EQ(UIManager::Instance().LoadingHolders(), 0);
    // The back key closes the next popup again.
    app.Open(PopupType::PopupShopCoin);
    app.PressBack();
    EXPECT_EQ(app.run.popups->OpenCount(), 0);
  }
}

// The same purchase while its shop stands: credited once, and the shop shows it.
TEST_F(PurchaseRoad, APurchaseWhoseShopStandsIsCreditedOnceAndShown) {
  for (const OfferCase& c : Offers()) {
    SCOPED_TRACE(c.name);
    TempDir data;
    ShopRun app(data / "data");
    ASSERT_TRUE(app.ready);
    const int hammers = PressBuy(app, c);
    ASSERT_TRUE(app.Settled());
    app.run.app.StepSeconds(3.0f);
    ExpectCreditedOnce(c, hammers);
    EXPECT_EQ(UIManager::Instance().LoadingHolders(), 0);
    // The packs close once bought; the coin shops stay (or give way to the double-coin shop).
    const bool packs =
        c.popup != PopupType::PopupShopCoin && c.popup != PopupType::PopupCoinDoubleShop;
    if (packs) {
      EXPECT_NE(app.run.popups->CurrentPopupType(), c.popup);
    }
  }
}

// A completion of `product` an earlier run kept pending, with no offer noted.
void KeepPendingWithoutOffer(const std::filesystem::path& data, StoreProductType product) {
  StoreRun run(data, EveryProductOnSale());
  nlohmann::json pending = nlohmann::json::array();
  pending.push_back({{"product", IAPManager::productIds[static_cast<std::size_t>(product)]},
                     {"transaction", "SIM.00000041"},
                     {"store", "SimulatedStore"},
                     {"price", 0.99},
                     {"currency", "USD"}});
  run.services->Prefs().SetString(IAPManager::PendingPurchasesKey, pending.dump());
}

// The player confirmed on the store's card, and the app ended before it heard of the
// completion; or an earlier version kept the completion pending with no shop to credit it. The
// next start credits it, with what the shop offered, and the one after gives nothing more.
TEST_F(PurchaseRoad, APurchaseLeftUncreditedByTheLastRunIsCreditedAtTheNextStartOnce) {
  const std::vector<OfferCase> offers = Offers();
  for (std::size_t which : {std::size_t{0}, std::size_t{1}, std::size_t{2}}) {
    const OfferCase& c = offers[which];
    SCOPED_TRACE(c.name);
    TempDir data;
    int hammers = 0;
    {
      ShopRun app(data / "data");
      ASSERT_TRUE(app.ready);
      hammers = PressBuy(app, c);
      ASSERT_TRUE(app.run.presenter.HasOpenCard());
      app.run.presenter.Update();  // the player confirms and the store takes the payment ...
      ASSERT_EQ(app.run.services->Store().UnfinishedPurchases().size(), 1u);
    }  // ... and the app ends before the completion reaches it
    for (int start = 0; start < 2; ++start) {
      SCOPED_TRACE(start);
      ShopRun app(data / "data");
      ASSERT_TRUE(app.ready);
      ASSERT_TRUE(app.Settled());
      ExpectCreditedOnce(c, hammers);
    }
  }
  // An earlier version kept a bundle's completion pending, with no offer noted.
  TempDir data;
  KeepPendingWithoutOffer(data / "data", StoreProductType::CoinPackage_3);
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start);
    StoreRun run(data / "data", EveryProductOnSale());
    ASSERT_TRUE(run.StoreReady());
    run.app.StepFrames(2);
    const ShopCoinPackageData& sweet = OfferTables::Bundles()[2];
    EXPECT_EQ(PlayerDataManager::Instance().Coin(), sweet.coinValue);
    EXPECT_EQ(Count(BoosterType::Hammer), 1 + 2);
    EXPECT_EQ(PlayerDataManager::Instance().PayCount, 1);
    EXPECT_TRUE(run.Store().PendingPurchases().empty());
  }
}

// Every season sells its packs under the same two products: a seasonal pack left pending with no
// offer noted is credited at the next start as the season running then sells it, its own flag
// and funnel.
TEST_F(PurchaseRoad, APendingSeasonalPackIsCreditedAsTheSeasonRunningAtStartSellsIt) {
  TempDir data;
  KeepPendingWithoutOffer(data / "data", StoreProductType::BoosterChristmasPack1);
  StoreRun run(data / "data", EveryProductOnSale());
  run.Wait(297.0 * 24 * 60 * 60);  // 2026-10-25, in the HalloWeen window
  ASSERT_EQ(SeasonSpinEventData::GetCurrentEvent(), SeasonSpinEvent::HalloWeen);
  ASSERT_TRUE(run.StoreReady());
  run.app.StepFrames(2);
  PlayerDataManager& player = PlayerDataManager::Instance();
  EXPECT_EQ(player.Coin(), OfferTables::SeasonPack(1).coins);
  EXPECT_EQ(player.GetBuyBoosterPack("HalloWeenPack_1"), 1);
  EXPECT_EQ(player.GetBuyBoosterPack("ChristmasPack_1"), 0);
  EXPECT_EQ(AppEventManager::m_TempBox.coinProductType,
            app_event::CoinPurchasedProductType::BoosterHalloWeenPack1);
  EXPECT_TRUE(run.Store().PendingPurchases().empty());
}

// The coin shop's bundle with the most items: 300 coins and seven boosters in seven writes,
// each of which a kill could follow.
const ShopCoinPackageData& Sweet() { return OfferTables::Bundles()[2]; }

// The child side of the kill test: buys the bundle again and again through the store layer,
// reporting each credit once it returned, until it is killed.
[[noreturn]] void BuyUntilKilled(const std::filesystem::path& data, int reportFd) {
  {
    StoreRun run(data, EveryProductOnSale());
    if (!run.StoreReady()) _exit(2);
    run.app.StepFrames(2);
    const CoinOffer offer = CoinCredit::Bundle(Sweet(), StoreProductType::CoinPackage_3);
    for (int n = 0;; ++n) {
      bool answered = false;
      const bool started = run.Store().BuyProduct(
          static_cast<int>(StoreProductType::CoinPackage_3), CoinCredit::Note(offer),
          [&answered](const Kestrum::Managers::PurchaseRecord&) { answered = true; },
          [](Kestrum::Managers::PurchaseFailureReason) { _exit(3); });
      if (!started || !run.app.StepUntil([&answered] { return answered; }, 100)) _exit(4);
      run.app.StepFrames(1);
      if (write(reportFd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) _exit(5);
    }
  }
}

// A kill anywhere in the credit of a bundle leaves it given whole or not at all: the coins, the
// seven boosters and the payment count always tell the same number of bundles. The next start
// then credits what the kill left, so every purchase the store took is given exactly once.
TEST(CoinCreditKill, AKillNeverLeavesABundleHalfGivenAndTheNextStartGivesTheRest) {
  const TempDir inMemory(TempDir::Where::Memory);
  const std::filesystem::path& root = inMemory.path();
  const std::filesystem::path data = root / "data";
  std::filesystem::create_directories(root / "tmp");
  const std::vector<RewardItemData>& items = *Sweet().listRewardItemDatas;
  auto expectWhole = [&items](platform::Preferences& prefs) {
    const int coins = prefs.GetInt("CCC", 0);
    EXPECT_EQ(coins % Sweet().coinValue, 0) << coins << " coins";
    const int bundles = coins / Sweet().coinValue;
    for (const RewardItemData& item : items) {
      const int index =
          static_cast<int>(ServerDataTable::GetBoosterTypeFromServerItemIndex(item.item_index));
      EXPECT_EQ(prefs.GetInt("Booster_" + std::to_string(index), 1), 1 + item.value * bundles)
          << "booster " << index << " after " << bundles << " bundles";
    }
    EXPECT_EQ(prefs.GetInt(PlayerDataManager::PayCountKey, 0), bundles);
    return bundles;
  };
  std::mt19937 random(32);
  constexpr int TRIALS = 40;
  int reported = 0;
  for (int trial = 0; trial < TRIALS; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeFds[0]);
      // The child's own temp folders die with it: keep them inside this test's folder.
      ::setenv("TMPDIR", (root / "tmp").c_str(), 1);
      BuyUntilKilled(data, pipeFds[1]);
    }
    close(pipeFds[1]);
    const int credits = std::uniform_int_distribution<int>(1, 3)(random);
    for (int i = 0; i < credits; ++i) {
      int n = 0;
      ASSERT_EQ(read(pipeFds[0], &n, sizeof n), static_cast<ssize_t>(sizeof n));
      ++reported;
    }
    usleep(static_cast<useconds_t>(random() % 3000));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(pipeFds[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself with " << WEXITSTATUS(status);
    auto prefs = platform::Preferences::OpenFile((data / "prefs.sqlite").string());
    const int bundles = expectWhole(*prefs);
    EXPECT_GE(bundles, reported);  // each was reported once its write had returned
    if (::testing::Test::HasFailure()) return;
  }
  StoreRun run(data, EveryProductOnSale());
  ASSERT_TRUE(run.StoreReady());
  run.app.StepFrames(3);
  EXPECT_TRUE(run.services->Store().UnfinishedPurchases().empty());
  EXPECT_TRUE(run.Store().PendingPurchases().empty());
  const auto account = nlohmann::json::parse(
      platform::Files::ReadText((data / "SimulatedStoreAccount.json").string()).value_or("{}"),
      nullptr, false);
  const int taken = account.value("next_transaction", 1) - 1;
  EXPECT_GE(taken, reported);
  EXPECT_EQ(PlayerDataManager::Instance().Coin(), Sweet().coinValue * taken);
}

}  // namespace
}  // namespace plumvale::test
