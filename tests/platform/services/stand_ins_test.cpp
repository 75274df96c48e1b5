#include <gtest/gtest.h>

#include "platform/clock/clock.h"
#include "platform/files/files.h"
#include "platform/log/log.h"
#include "platform/prefs/preferences.h"
#include "platform/services/ad_mediation.h"
#include "platform/services/headless_presenter.h"
#include "platform/services/install_attribution.h"
#include "platform/services/platform_services.h"
#include "platform/services/store_service.h"
#include "platform/settings/settings_keys.h"
#include "support/temp_dir.h"

using namespace platform;

namespace {

// Steps the fake clock frame by frame, running the presenter and the service each frame.
template <typename Service>
void Frames(FakeClock& clock, HeadlessPresenter& presenter, Service& service, int frames) {
  for (int i = 0; i < frames; ++i) {
    // Time moves first, so presenter and service both work with the new time. Ten frames make 200
    // ms, which covers the 0.1 s used in the fixtures.
    clock.Advance(std::chrono::milliseconds(20));
    presenter.Update();
    service.Update();
  }
}

class Ads : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both event sets write short strings into one list, so a single comparison checks the kind,
    // the ad unit, the code and the order of the callbacks.
    AdMediation::InterstitialEvents ie;
    ie.loaded = [this](const std::string& u) { events.push_back("i.loaded " + u); };
    ie.loadFailed = [this](const std::string& u, int c) {
      events.push_back("i.loadFailed " + u + " " + std::to_string(c));
    };
    ie.displayFailed = [this](const std::string& u, int c) {
      events.push_back("i.displayFailed " + u + " " + std::to_string(c));
    };
    ie.displayed = [this](const std::string& u) { events.push_back("i.displayed " + u); };
    ie.hidden = [this](const std::string& u) { events.push_back("i.hidden " + u); };
    ads.SetInterstitialEvents(ie);
    AdMediation::RewardedEvents re;
    re.loaded = [this](const std::string& u) { events.push_back("r.loaded " + u); };
    re.loadFailed = [this](const std::string& u, int c) {
      events.push_back("r.loadFailed " + u + " " + std::to_string(c));
    };
    re.displayFailed = [this](const std::string& u, int c) {
      events.push_back("r.displayFailed " + u + " " + std::to_string(c));
    };
    re.displayed = [this](const std::string& u) { events.push_back("r.displayed " + u); };
    re.hidden = [this](const std::string& u) { events.push_back("r.hidden " + u); };
    re.receivedReward = [this](const std::string& u, const std::string&, int n) {
      events.push_back("r.reward " + u + " " + std::to_string(n));
    };
    ads.SetRewardedEvents(re);
  }
  void Start() {
    // The key has to be set before Initialize, which does nothing useful without one.
    ads.SetSdkKey("key");
    ads.Initialize();
    Frames(clock, presenter, ads, 10);
    // A failed ASSERT leaves only this helper; the calling test would carry on.
    ASSERT_TRUE(ads.IsInitialized());
    // Lets each test compare its events from an empty list.
    events.clear();
  }

  FakeClock clock;
  HeadlessPresenter presenter;
  // The third value, 1.0, makes unscripted loads succeed, where the seeded test uses 0.5 to get
  // both results. The fourth returns as the interstitial's countdown of 5 seconds, and the last is
  // the seed.
  AdSimulation sim{0.1, 0.1, 1.0, 5.0, 7};
  // Must stay below clock, presenter and sim: members are initialised in declaration order, and
  // this one is built from those three.
  AdMediation ads{clock, presenter, sim};
  std::vector<std::string> events;
};

}  // namespace

TEST_F(Ads, InitialisationNeedsAKeyAndRunsHandlersOnce) {
  Log::SetEcho(false);
  int calls = 0;
  int self = 0;
  // The handler captures self by reference because the id is known only after this call returns.
  // It removes itself while it is being run, which the service has to cope with.
  self = ads.AddInitializedHandler([&] {
    ++calls;
    ads.RemoveInitializedHandler(self);
  });
  ads.Initialize();  // no key
  Frames(clock, presenter, ads, 10);
  EXPECT_FALSE(ads.IsInitialized());
  ads.SetSdkKey("key");
  ads.Initialize();
  EXPECT_FALSE(ads.IsInitialized());  // not inside the call
  Frames(clock, presenter, ads, 10);
  EXPECT_TRUE(ads.IsInitialized());
  ads.Initialize();
  Frames(clock, presenter, ads, 10);
  EXPECT_EQ(calls, 1);
  // The echo setting is global to the log, so it's put back for the tests that follow.
  Log::SetEcho(true);
}

TEST_F(Ads, InterstitialLoadsShowsAndHides) {
  Start();
  // Applies to the next load only: the first attempt fails and the second, unscripted, succeeds.
  ads.ScriptLoadOutcome(false);
  ads.LoadInterstitial("i1");
  Frames(clock, presenter, ads, 10);
  EXPECT_FALSE(ads.IsInterstitialReady("i1"));
  ads.LoadInterstitial("i1");
  Frames(clock, presenter, ads, 10);
  EXPECT_TRUE(ads.IsInterstitialReady("i1"));
  ads.ShowInterstitial("i1");
  // Three frames are 60 ms, far less than the 5 second countdown, so the headless presenter closes
  // the card without waiting it out.
  Frames(clock, presenter, ads, 3);
  EXPECT_FALSE(ads.IsInterstitialReady("i1"));  // used up
  ads.ShowInterstitial("i1");                   // not ready now
  Frames(clock, presenter, ads, 3);
  EXPECT_EQ(events,
            (std::vector<std::string>{"i.loadFailed i1 204", "i.loaded i1", "i.displayed i1",
                                      "i.hidden i1", "i.displayFailed i1 -24"}));
  // The second show failed before reaching the presenter, so one card is all it saw.
  ASSERT_EQ(presenter.AdCardsShown().size(), 1u);
  EXPECT_EQ(presenter.AdCardsShown()[0].kind, AdCardKind::Interstitial);
  EXPECT_DOUBLE_EQ(presenter.AdCardsShown()[0].countdownSeconds, 5.0);
}

TEST_F(Ads, RewardedOutcomes) {
  Start();
  // A watched ad gives the reward before it reports hidden, and one closed early gives no reward.
  // A failure to show still reports displayed first, then displayFailed in place of hidden.
  struct Case {
    AdCardOutcome outcome;
    std::vector<std::string> events;
  } cases[] = {
      {AdCardOutcome::Watched, {"r.loaded r", "r.displayed r", "r.reward r 1", "r.hidden r"}},
      {AdCardOutcome::ClosedEarly, {"r.loaded r", "r.displayed r", "r.hidden r"}},
      {AdCardOutcome::FailedToShow, {"r.loaded r", "r.displayed r", "r.displayFailed r -23"}},
  };
  for (const auto& c : cases) {
    events.clear();
    ads.LoadRewardedAd("r");
    Frames(clock, presenter, ads, 10);
    // Scripted before the show, since the presenter needs the answer ready when the card comes up.
    presenter.ScriptAdOutcome(c.outcome);
    ads.ShowRewardedAd("r");
    // The showing state is set within the call, before any frame has run.
    EXPECT_TRUE(ads.IsShowing());
    Frames(clock, presenter, ads, 3);
    EXPECT_FALSE(ads.IsShowing());
    EXPECT_EQ(events, c.events);
  }
}

TEST_F(Ads, LoadsBeforeStartFailAndFillRateIsSeeded) {
  // Start wasn't called, so the load fails with an event rather than being kept for later.
  ads.LoadInterstitial("i");
  Frames(clock, presenter, ads, 2);
  EXPECT_EQ(events, (std::vector<std::string>{"i.loadFailed i -1"}));
  // Same seed, same fills.
  auto run = [](std::uint32_t seed) {
    FakeClock c;
    HeadlessPresenter p;
    // With the first two values at zero, one Update without moving the clock is enough to finish
    // initialising, and later each load.
    AdMediation a(c, p, AdSimulation{0, 0, 0.5, 1, seed});
    a.SetSdkKey("k");
    a.Initialize();
    a.Update();
    std::string fills;
    for (int i = 0; i < 20; ++i) {
      a.LoadInterstitial("x");
      a.Update();
      fills += a.IsInterstitialReady("x") ? '1' : '0';
      // Shows the ad to use up the fill. Otherwise it would stay ready and the following rounds
      // would record 1 whatever their own load gave.
      if (a.IsInterstitialReady("x")) {
        a.ShowInterstitial("x");
        p.Update();
        a.Update();
      }
    }
    return fills;
  };
  // Each run builds its own clock, presenter and service, so the seed is the one thing that can
  // make the two strings of 20 digits agree.
  EXPECT_EQ(run(3), run(3));
  std::string fills = run(3);
  EXPECT_NE(fills.find('1'), std::string::npos);
  EXPECT_NE(fills.find('0'), std::string::npos);
}

TEST_F(Ads, BannerIsShownOnlyOnceCreatedAndInitialised) {
  ads.CreateBanner("b", BannerPosition::BottomCenter);
  // Too early to be visible, but the request is remembered: after Start the banner appears without
  // a second ShowBanner.
  ads.ShowBanner("b");
  EXPECT_FALSE(ads.IsBannerVisible("b"));
  Start();
  EXPECT_TRUE(ads.IsBannerVisible("b"));
  ads.HideBanner("b");
  EXPECT_FALSE(ads.IsBannerVisible("b"));
}

namespace {
class Store : public ::testing::Test {
 protected:
  void Start() {
    // The price list below has no entry for "unpriced", so it never becomes a product. "soldout"
    // has a price but is marked unavailable.
    store.Initialize({{"coin_1", ProductKind::Consumable},
                      {"no_ads", ProductKind::NonConsumable},
                      {"unpriced", ProductKind::Consumable},
                      {"soldout", ProductKind::Consumable}},
                     [this] { ready = true; });
    Frames(clock, presenter, store, 20);
  }
  std::string Buy(const std::string& id) {
    // Both callbacks write here by reference, so they must run within the three frames below. An
    // empty result means that neither did.
    std::string out;
    store.Purchase(
        id,
        [&](const PurchaseRecord& r) {
          out = "ok " + r.productId + " " + r.storeId + " " + r.transactionId;
        },
        [&](const std::string& p, PurchaseFailureReason why) {
          out = "fail " + p + " " + PurchaseFailureReasonName(why);
        });
    Frames(clock, presenter, store, 3);
    return out;
  }
  FakeClock clock;
  HeadlessPresenter presenter;
  // The price text is stored beside the number and not derived from it, as the euro entry with its
  // decimal comma shows.
  StoreService store{clock,
                     presenter,
                     {{"coin_1", 5.99, "$5.99", "USD", true},
                      {"no_ads", 4.99, "4,99 €", "EUR", true},
                      {"soldout", 1.0, "$1.00", "USD", false}},
                     0.1};
  bool ready = false;
};
}  // namespace

TEST_F(Store, CatalogueAndPurchases) {
  Log::SetEcho(false);
  // Before Initialize a purchase fails with its own reason, distinct from that of an unknown
  // product.
  EXPECT_EQ(Buy("coin_1"), "fail coin_1 PurchasingUnavailable");
  EXPECT_EQ(store.GetProduct("coin_1"), nullptr);
  Start();
  ASSERT_TRUE(ready);
  const StoreProduct* coin = store.GetProduct("coin_1");
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->localizedPriceString, "$5.99");
  EXPECT_DOUBLE_EQ(coin->localizedPrice, 5.99);
  EXPECT_EQ(coin->isoCurrencyCode, "USD");
  EXPECT_TRUE(coin->availableToPurchase);
  EXPECT_EQ(store.GetProduct("unpriced"), nullptr);

  // Only completed purchases use up a number: the cancelled, declined and unavailable attempts in
  // between leave the next success at 00000002.
  EXPECT_EQ(Buy("coin_1"), "ok coin_1 SimulatedStore SIM.00000001");
  EXPECT_EQ(store.GetProduct("coin_1")->transactionId, "SIM.00000001");
  presenter.ScriptPurchaseOutcome(PurchaseCardOutcome::Cancelled);
  EXPECT_EQ(Buy("coin_1"), "fail coin_1 UserCancelled");
  presenter.ScriptPurchaseOutcome(PurchaseCardOutcome::Declined);
  EXPECT_EQ(Buy("coin_1"), "fail coin_1 PaymentDeclined");
  EXPECT_EQ(Buy("soldout"), "fail soldout ProductUnavailable");
  EXPECT_EQ(Buy("nothing"), "fail nothing ProductUnavailable");
  EXPECT_EQ(Buy("no_ads"), "ok no_ads SimulatedStore SIM.00000002");
  // A non-consumable can be bought once; the repeat is refused without asking the presenter.
  EXPECT_EQ(Buy("no_ads"), "fail no_ads DuplicateTransaction");
  // The cards are the successful coin purchase, the cancelled one, the declined one and the first
  // no_ads. The unavailable, unknown and repeated purchases stop before a card is shown.
  ASSERT_EQ(presenter.PurchaseCardsShown().size(), 4u);
  EXPECT_EQ(presenter.PurchaseCardsShown()[0].priceText, "$5.99");

  // One purchase at a time.
  std::string first;
  std::string second;
  store.Purchase(
      "coin_1", [&](const PurchaseRecord&) { first = "ok"; }, [&](auto&, auto) { first = "fail"; });
  store.Purchase(
      "coin_1", [&](const PurchaseRecord&) { second = "ok"; },
      [&](auto&, PurchaseFailureReason r) { second = PurchaseFailureReasonName(r); });
  // No frame ran between the two calls, so the first purchase was still open when the second came.
  // The refusal must leave the first one to finish normally.
  Frames(clock, presenter, store, 3);
  EXPECT_EQ(first, "ok");
  EXPECT_EQ(second, "ExistingPurchasePending");
  Log::SetEcho(true);
}

TEST(Attribution, EventsGoToTheLogFileWithoutTheAppToken) {
  plumvale::test::TempDir dir;
  FakeClock clock;
  InstallAttribution attribution(clock, dir / "attribution.log");
  attribution.TrackEvent({"NYt2DO", 4.99, "USD", "SIM.1"});  // before start: kept
  attribution.Start("ailJ5gZadyJn", AttributionEnvironment::Production);
  attribution.TrackEvent({"abc123", std::nullopt, "", ""});
  auto text = Files::ReadText(dir / "attribution.log");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->find("ailJ5gZadyJn"), std::string::npos);
  EXPECT_NE(text->find(R"("environment":"production")"), std::string::npos);
  EXPECT_NE(
      text->find(
          R"("event_token":"NYt2DO","revenue":4.99,"currency":"USD","transaction_id":"SIM.1")"),
      std::string::npos);
  // The closing brace right after the token shows that a missing price, currency and transaction
  // id are left out instead of written as empty fields.
  EXPECT_NE(text->find(R"("event_token":"abc123"})"), std::string::npos);
  // Two events and one further line; Tracked counts the events alone.
  EXPECT_EQ(std::count(text->begin(), text->end(), '\n'), 3);
  EXPECT_EQ(attribution.Tracked().size(), 2u);
}

TEST(PlatformServices, BuildsFromThePackedSettingsInATempFolder) {
  plumvale::test::TempDir dir;
  FakeClock clock;
  PlatformServicesOptions options;
  options.dataDirArgument = dir.path();
  // The services get a pointer to the clock, so the clock is declared first and outlives them.
  options.clock = &clock;
  // Replaces the environment lookup: one variable is answered and all others count as unset, so
  // the machine's own settings can't change the result.
  options.env = [](const std::string& name) -> std::optional<std::string> {
    if (name == "PLUMVALE_ADS_SIM_INIT_SECONDS") return "0";
    return std::nullopt;
  };
  {
    PlatformServices services(options);
    EXPECT_EQ(services.Locations().dataFolder, dir.path());
    EXPECT_EQ(services.Reachability().Status(), NetStatus::Offline);  // no server configured
    services.Prefs().SetInt("CCC", 42);
    services.Ads().SetSdkKey(services.AppSettings().GetString(settings_keys::ADS_SDK_KEY));
    services.Ads().Initialize();
    // A null ready callback is accepted; the test looks for the product instead.
    services.Store().Initialize({{"no_ads", ProductKind::NonConsumable}}, nullptr);
    for (int i = 0; i < 30; ++i) {
      clock.Advance(std::chrono::milliseconds(20));
      services.Update();
    }
    EXPECT_TRUE(services.Ads().IsInitialized());
    ASSERT_NE(services.Store().GetProduct("no_ads"), nullptr);
    EXPECT_EQ(services.Store().GetProduct("no_ads")->localizedPriceString, "$4.99");
    EXPECT_EQ(services.DeviceServices().UniqueDeviceId().size(), 32u);
    // The block then closes the first instance before a second opens the same folder, as in a real
    // restart.
    services.OnQuit();
  }
  PlatformServices again(options);
  EXPECT_EQ(again.Prefs().GetInt("CCC"), 42);
  EXPECT_TRUE(Files::Exists(dir / "prefs.sqlite"));
}

// The app saves its preferences on a thread of their own. Whatever was set before a pause or a
// quit is on disk when OnPause or OnQuit returns (the system may end the process right after),
// and the store's own close keeps what came later.
TEST(PlatformServices, PreferencesSavedInTheBackgroundAreOnDiskWhenPauseOrQuitReturns) {
  plumvale::test::TempDir dir;
  FakeClock clock;
  PlatformServicesOptions options;
  options.dataDirArgument = dir.path();
  options.clock = &clock;
  options.probeServer = false;
  options.preferenceSavesInBackground = true;
  const std::string file = (dir / "prefs.sqlite").string();
  {
    PlatformServices services(options);
    for (int i = 1; i <= 40; ++i) {
      // Forty saves are requested in quick succession. However the background thread handles them,
      // the newest value has to be the one on disk.
      services.Prefs().SetInt("CCC", i);
      services.Prefs().Flush();
    }
    services.Prefs().SetInt("Booster_0", 7);  // never flushed by itself
    services.OnPause();
    // Another reader of the file, as the next start would be if the process ended here.
    EXPECT_EQ(Preferences::OpenFile(file)->GetInt("CCC"), 40);
    EXPECT_EQ(Preferences::OpenFile(file)->GetInt("Booster_0"), 7);
    services.Prefs().SetInt("CCC", 41);
    services.Prefs().Flush();
    services.OnQuit();
    // Read while services is still alive, so the value must have been written by OnQuit and not by
    // the closing of the store.
    EXPECT_EQ(Preferences::OpenFile(file)->GetInt("CCC"), 41);
    // Set after OnQuit and never flushed, so only the store's own close at the end of the block
    // can save it.
    services.Prefs().SetString("LvS", "[3]");
  }
  EXPECT_EQ(Preferences::OpenFile(file)->GetString("LvS"), "[3]");
}
