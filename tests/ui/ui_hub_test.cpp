// The interface hub: the coin fly, the back key, pause and resume, the loading overlay and the
// update banner.

#include <chrono>
#include <string>
#include <vector>

#include "core/analytics/app_event_manager.h"
#include "core/util/global_setting.h"
#include "platform/clock/clock.h"
#include "platform/input/input.h"
#include "platform/input/input_event.h"
#include "play/game_main.h"
#include "ui/banners/banner_manager.h"
#include "ui/market_version_checker.h"
#include "ui_fixture.h"

namespace plumvale::test {
namespace {

using P = PopupType;

class UiHub : public UiTest {
 public:
  // Engine time moves with the stepped frames, so durations measured with it don't depend on how
  // fast the test machine is.
  double Now() { return app.Engine().GetTime().time; }
};

// Coins granted and the coin sprites expected to fly: 35 / 10 gives 3, 5 is raised to 1, and 250
// is cut from 25 to 10.
struct FlyCase {
  int coins;
  int flights;
};

TEST_F(UiHub, CoinFlyFliesOneCoinPerTenUpToTenAndCallsBackAtTheEnd) {
  for (const FlyCase& c : std::vector<FlyCase>{{5, 1}, {35, 3}, {250, 10}}) {
    SCOPED_TRACE(c.coins);
    Popup* origin = Popups().Open(P::PopupSetting);
    // The same hub serves each case, so the landings of the case before must not be counted again.
    hub->coinsLanded = 0;
    const double start = Now();
    // Minus one means not called yet; engine time is not negative, so the wait below can test for
    // zero or more.
    double calledAt = -1;
    hub->ShowGetCoinEffect(
        &origin->GetTransform(), {10, 20}, [&] { calledAt = Now(); }, c.coins);
    // The coin counter is lifted over the popups as soon as the effect starts, and is back under
    // them once the callback has run.
    EXPECT_EQ(hub->CoinCurrencyDepth(), UIManager::COIN_DEPTH_OVER_POPUPS);
    ASSERT_TRUE(app.StepUntil([&] { return calledAt >= 0; }, 400));
    EXPECT_EQ(hub->coinsLanded, c.flights);
    // The time grows by 0.2 s per flight: 35 coins make 3 flights, so 0.817 + 0.6 + 1.0 = 2.417 s,
    // and 250 coins take 3.817 s. The tolerance leaves room for the callback falling on a whole
    // frame.
    EXPECT_NEAR(calledAt - start, 0.817 + 0.2 * c.flights + 1.0, 0.05);
    EXPECT_EQ(hub->CoinCurrencyDepth(), UIManager::COIN_DEPTH_UNDER_POPUPS);
    // Leaves an empty stack, so the next case opens its origin popup afresh.
    Popups().CloseAllPopup(false);
  }
}

TEST_F(UiHub, CoinFlyOutlivesItsOriginPopup) {
  Popup* origin = Popups().Open(P::PopupSetting);
  bool called = false;
  hub->ShowGetCoinEffect(
      &origin->GetTransform(), {0, 0}, [&] { called = true; }, 35);
  app.StepSeconds(1.0f);  // the first coin is on its way
  // With 35 coins the callback is due after about 2.4 s, so at 1.0 s the origin goes away in the
  // middle of the effect. The remaining coins must still land and the callback must still come.
  Popups().Close();
  ASSERT_TRUE(app.StepUntil([&] { return called; }, 400));
  EXPECT_EQ(hub->coinsLanded, 3);
}

TEST_F(UiHub, NoCoinsCallsBackAtOnceAndTouchesNothing) {
  bool called = false;
  // A null origin is allowed here because zero coins need no starting point. No frame is stepped
  // before the checks, so the callback has to run inside the call itself.
  hub->ShowGetCoinEffect(
      nullptr, {0, 0}, [&] { called = true; }, 0);
  EXPECT_TRUE(called);
  EXPECT_FALSE(hub->IsCoinCurrencyShown());
}

// One row of the table: the state before Escape is pressed, and the popup type on top afterwards,
// where PopupNone means that the stack is empty.
struct BackCase {
  const char* name;
  SceneType scene;
  bool popup;
  // Read only when popup is true, as it goes into the options of the popup being opened.
  bool popupDisablesBackKey;
  bool loading;
  bool finale;
  P expectedTop;
};

TEST_F(UiHub, BackKeyDecisionTable) {
  // One GameMain, one hub and one popup stack serve all the rows, so each row sets the scene and
  // the finale flag again, even where they don't matter to it.
  GameMain* game = platform::GameObject::Create("GameMain")->AddComponent<GameMain>();
  const std::vector<BackCase> cases = {
      {"a popup on top closes", SceneType::Lobby, true, false, false, false, P::PopupNone},
      {"a popup that refuses the key stays", SceneType::Lobby, true, true, false, false,
       P::PopupSetting},
      {"the loading overlay swallows the key", SceneType::Lobby, true, false, true, false,
       P::PopupSetting},
      {"the lobby asks to quit the app", SceneType::Lobby, false, false, false, false,
       P::PopupAppQuitCrossPromotion},
      {"a level asks to quit the level", SceneType::Game, false, false, false, false,
       P::PopupGameQuit},
      {"the finale ignores the key", SceneType::Game, false, false, false, true, P::PopupNone},
      {"the title ignores the key", SceneType::Title, false, false, false, false, P::PopupNone},
  };
  for (const BackCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes what the row before left open, such as the quit popup that its key press brought up.
    Popups().CloseAllPopup(false);
    InScene(c.scene);
    game->isBonusTime = c.finale;
    if (c.popup)
      Popups().Open(P::PopupSetting,
                    {.disableBackKey = c.popupDisablesBackKey, .enableBlocking = true});
    if (c.loading) hub->ShowLoading();
    // Headless frames read no input by themselves: each key frame begins by hand.
    for (bool down : {true, false}) {
      // The press and the release each get a frame of their own, so a row also shows that letting
      // go of the key does not act a second time.
      platform::Input::Feed(platform::InputEvent::Key(platform::KeyCode::Escape, down));
      platform::Input::BeginFrame();
      app.StepFrames(1);
    }
    // One more input frame moves past the release, so that it does not reach into the next row.
    platform::Input::BeginFrame();
    EXPECT_EQ(Popups().CurrentPopupType(), c.expectedTop);
    // Gives back this row's hold on the overlay; otherwise it would go on swallowing the key in
    // the rows after it.
    if (c.loading) hub->HideLoading();
  }
}

// The 23 and 25 hours lie on either side of a day; the scene and levelDecided then settle whether
// a long absence leads to a table check.
struct ResumeCase {
  const char* name;
  SceneType scene;
  bool levelDecided;
  int hoursAway;
  bool tableCheck;
};

TEST_F(UiHub, ResumeAfterADayChecksTheTablesOutsideALevel) {
  GameMain* game = platform::GameObject::Create("GameMain")->AddComponent<GameMain>();
  platform::FakeClock clock;
  // From here the hub takes its time from the fake clock, so time away passes only through
  // Advance.
  hub->clock = &clock;
  int tableChecks = 0;
  // The signal is static and shared by all hubs, so earlier handlers are dropped before this test
  // counts its own.
  UIManager::onResumeTableCheck.DisconnectAll();
  UIManager::onResumeTableCheck.Connect([&] {
    // The flag must be up before the signal goes out, so a handler can already rely on it.
    EXPECT_TRUE(hub->refreshLobby);
    ++tableChecks;
  });
  const std::vector<ResumeCase> cases = {
      {"23 h in the lobby", SceneType::Lobby, false, 23, false},
      {"25 h in the lobby", SceneType::Lobby, false, 25, true},
      {"25 h in a level being played", SceneType::Game, false, 25, false},
      {"25 h in a decided level", SceneType::Game, true, 25, true},
      {"25 h on the title", SceneType::Title, false, 25, false},
  };
  for (const ResumeCase& c : cases) {
    SCOPED_TRACE(c.name);
    InScene(c.scene);
    game->isGameResult = c.levelDecided;
    // Cleared for each row, or a true left by the row before would hide a missing update.
    hub->refreshLobby = false;
    tableChecks = 0;
    // The event manager outlives a row and its count keeps growing, so the checks compare with
    // this starting value.
    const int sessions = AppEventManager::Instance().sessionStartEventCount;
    hub->OnApplicationPause(true);
    clock.Advance(std::chrono::hours(c.hoursAway));
    hub->OnApplicationPause(false);
    // Both pauses are longer than the session time: each starts a session.
    EXPECT_EQ(AppEventManager::Instance().sessionStartEventCount, sessions + 1);
    EXPECT_EQ(tableChecks, c.tableCheck ? 1 : 0);
    EXPECT_EQ(hub->refreshLobby, c.tableCheck);
    EXPECT_FALSE(hub->IsAppPause);
  }
  // A short pause starts no session.
  const int sessions = AppEventManager::Instance().sessionStartEventCount;
  hub->OnApplicationPause(true);
  // Nine minutes stays below the session time, so the count must not move.
  clock.Advance(std::chrono::minutes(9));
  hub->OnApplicationPause(false);
  EXPECT_EQ(AppEventManager::Instance().sessionStartEventCount, sessions);
}

// Holds are counted: two ShowLoading calls need two HideLoading calls, and the first of these
// leaves the overlay fully visible.
TEST_F(UiHub, LoadingOverlayFadesAndStaysWhileAnyoneHoldsIt) {
  hub->ShowLoading();
  hub->ShowLoading();
  app.StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(hub->modalLoading->Alpha(), 1.0f);
  hub->HideLoading();
  app.StepSeconds(0.5f);
  EXPECT_TRUE(hub->IsModalLoading);
  EXPECT_FLOAT_EQ(hub->modalLoading->Alpha(), 1.0f);
  hub->HideLoading();
  // The flag drops with the last hold, while the object stays active until its fade-out is done,
  // hence the wait that follows.
  EXPECT_FALSE(hub->IsModalLoading);
  ASSERT_TRUE(app.StepUntil([&] { return !hub->modalLoading->GetGameObject()->ActiveSelf(); }, 30));
  EXPECT_FLOAT_EQ(hub->modalLoading->Alpha(), 0.0f);
  // Hidden right after it was shown: the fade-out starts from full at once.
  hub->ShowLoading();
  hub->HideLoading();
  EXPECT_FLOAT_EQ(hub->modalLoading->Alpha(), 1.0f);
  app.StepFrames(1);
  EXPECT_LT(hub->modalLoading->Alpha(), 1.0f);
}

TEST_F(UiHub, UpdateBannerSlidesInAndOutWhenTheStoreIsNewer) {
  // ConfigData is static and would carry the changed version into other tests, so it is copied
  // here and put back at the end.
  const ConfigJson saved = GlobalSetting::ConfigData;
  // Compared as text, 1.0.10 would sort before 1.0.9; the banner opens only if the parts are
  // compared as numbers, 10 against 9.
  GlobalSetting::ConfigData.AppVersion = "1.0.9";
  InScene(SceneType::Lobby);
  app.StepSeconds(1.1f);  // the hub checks one second after it starts
  ASSERT_TRUE(hub->VersionChecker);
  // Raising the signal by hand plays the part of the store's answer, so the test needs no network.
  hub->VersionChecker->versionReady("1.0.10");
  EXPECT_TRUE(hub->VersionChecker->bannerOpened);
  EXPECT_EQ(BannerManager::Instance().OpenedBannerCount, 1);
  auto* banner = platform::FindObjectOfType<BannerUpdateNotification>();
  ASSERT_NE(banner, nullptr);
  app.StepSeconds(0.45f);
  EXPECT_NEAR(banner->ObjectMainView->GetTransform().LocalPosition().y, -55.0f, 0.5f);
  // By now 2.95 s have passed since the banner opened: it has slid out, given back its place in
  // the count and been destroyed.
  app.StepSeconds(2.5f);
  EXPECT_EQ(BannerManager::Instance().OpenedBannerCount, 0);
  EXPECT_EQ(platform::FindObjectOfType<BannerUpdateNotification>(), nullptr);
  GlobalSetting::ConfigData = saved;
}

TEST_F(UiHub, AddButtonDoesNothingWhileTheCoinShopIsOpen) {
  Popups().Open(P::PopupShopCoin);
  platform::Button* button =
      hub->CoinCurrencyCanvas->GetGameObject()->GetComponentInChildren<platform::Button>(true);
  // The shop is already on top, so the press neither locks the button nor adds a second popup.
  hub->OnPopupShopCoin(button);
  EXPECT_TRUE(button->interactable());
  EXPECT_EQ(Popups().OpenCount(), 1);
  // With no store answering, the shop cannot open: the connection-lost popup says so and the
  // button works again.
  Popups().CloseAllPopup(false);
  hub->OnPopupShopCoin(button);
  // The button is locked while the shop is being opened, which keeps a second tap from starting
  // another attempt.
  EXPECT_FALSE(button->interactable());
  ASSERT_TRUE(
      app.StepUntil([&] { return Popups().CurrentPopupType() == P::PopupConnectionLost; }, 50));
  EXPECT_TRUE(button->interactable());
  EXPECT_FALSE(hub->IsModalLoading);
}

}  // namespace
}  // namespace plumvale::test
