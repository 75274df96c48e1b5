// The window presenter's toast, advert card, purchase card and banner, driven headless with
// scripted pointer clicks through the same input path as the window.
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/render_fixture.h"
#include "support/test_output.h"

#include "core/di/app_services.h"
#include "core/util/toast_helper.h"
#include "platform/clock/clock.h"
#include "platform/input/input.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/scene.h"
#include "platform/runtime/time.h"
#include "platform/services/ad_mediation.h"
#include "platform/services/platform_services.h"
#include "platform/services/store_service.h"
#include "platform/services/window_presenter.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace plumvale::test {
namespace {

using namespace platform;

// Puts the presenter into a headless app: the hook made in Start runs the presenter, the fake
// clock and whichever service a test has created, once in a frame's input phase. Tests ask the
// presenter for something, step frames, click the centre of a named control, then read back its
// state or the answers given to their callbacks.
class WindowPresenterTest : public RenderTest {
 protected:
  void SetUp() override { Start(false, 360, 640); }

  void Start(bool pixels, int width, int height) {
    SetUpBackend(pixels, width, height);
    presenter = std::make_unique<WindowPresenter>();
    // The app runs the services right after the interface's pointer events, in the input phase.
    App().Engine().AddPhaseHook(FramePhase::Input, [this] {
      // The presenter goes first, so whatever ads or store ask of it in their own Update waits for
      // its Update of the next frame. The clock moves by the same step that Frames divides by,
      // which keeps the services' delays in line with stepped frames. Both services are null until
      // a test creates them.
      presenter->Update();
      clock.Advance(std::chrono::duration<double>(Time::FixedStep()));
      if (ads) ads->Update();
      if (store) store->Update();
    });
  }

  // Move, press and release get a frame each, so one click uses up three frames of a running
  // countdown or toast.
  void Click(Vec2 p) {
    Input::Feed(InputEvent::MouseMove(p.x, p.y));
    App().StepFrames(1);
    Input::Feed(InputEvent::MouseDown(p.x, p.y));
    App().StepFrames(1);
    Input::Feed(InputEvent::MouseUp(p.x, p.y));
    App().StepFrames(1);
  }
  void ClickControl(const char* name) {
    // ControlCenter gives no point for a control that is not shown, and the assertion then leaves
    // this helper before the point is read. It does not leave the calling test, which runs on with
    // the failure recorded.
    std::optional<Vec2> at = presenter->ControlCenter(name);
    ASSERT_TRUE(at) << name << " is not on screen";
    Click(*at);
  }
  // Frames of the fixed frame clock in that many seconds.
  static int Frames(double seconds) { return static_cast<int>(seconds / Time::FixedStep() + 0.5); }

  // Members are destroyed in reverse order. The services are handed the clock and the presenter by
  // reference, so they are declared after both and go first.
  FakeClock clock;
  std::unique_ptr<WindowPresenter> presenter;
  std::unique_ptr<AdMediation> ads;
  std::unique_ptr<StoreService> store;
};

TEST_F(WindowPresenterTest, ToastsFadeInAndOutAfterTheirTimeAndQueue) {
  struct Case {
    bool isLong;
    double seconds;
  };
  // Both lengths use the same presenter, so a pass must end with an empty queue or the next would
  // start behind a leftover toast.
  for (Case c : {Case{false, WindowPresenter::SHORT_TOAST_SECONDS},
                 Case{true, WindowPresenter::LONG_TOAST_SECONDS}}) {
    SCOPED_TRACE(c.isLong ? "long" : "short");
    presenter->ShowToast({"Saved!", c.isLong});
    presenter->ShowToast({"Second", false});
    EXPECT_FALSE(presenter->ToastText());  // drawn from the next frame on
    App().StepFrames(1);
    ASSERT_EQ(presenter->ToastText(), "Saved!");
    EXPECT_GT(presenter->ToastAlpha(), 0.0f);
    EXPECT_LT(presenter->ToastAlpha(), 0.5f);  // fading in
    EXPECT_EQ(presenter->WaitingToasts(), 1u);
    // Counts run from the toast's first frame, already drawn: this reaches Frames(1.0), and the
    // next step stops two frames short of the end. With a 0.02 second step and a 2 second toast
    // these would be frame 50 and frame 98 of 100.
    App().StepFrames(Frames(1.0) - 1);
    EXPECT_FLOAT_EQ(presenter->ToastAlpha(), 1.0f);
    App().StepFrames(Frames(c.seconds - 1.0) - 2);
    ASSERT_EQ(presenter->ToastText(), "Saved!");
    EXPECT_LT(presenter->ToastAlpha(), 0.2f);  // fading out
    App().StepFrames(2);
    // The first one has gone; the second takes its place.
    App().StepFrames(1);
    EXPECT_EQ(presenter->ToastText(), "Second");
    App().StepFrames(Frames(WindowPresenter::SHORT_TOAST_SECONDS));
    EXPECT_FALSE(presenter->ToastText());
    EXPECT_EQ(presenter->WaitingToasts(), 0u);
  }
  // An empty message shows nothing.
  presenter->ShowToast({"", false});
  App().StepFrames(1);
  EXPECT_FALSE(presenter->ToastText());
}

TEST_F(WindowPresenterTest, InterstitialCloseButtonWorksOnlyAfterTheCountdown) {
  std::vector<AdCardOutcome> answers;
  presenter->ShowAdCard({AdCardKind::Interstitial, "inter", 1.0},
                        [&](AdCardOutcome o) { answers.push_back(o); });
  EXPECT_TRUE(answers.empty());
  App().StepFrames(1);
  ASSERT_EQ(presenter->OpenCard(), WindowPresenter::CardKind::Ad);
  // The button is on screen during the countdown, so this click does hit it and must be ignored.
  ClickControl("Close");
  App().StepFrames(1);
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(presenter->OpenCard(), WindowPresenter::CardKind::Ad);
  EXPECT_GT(presenter->AdSecondsLeft(), 0.0);

  // Polls instead of counting frames, as the click above has used up part of the countdown. The
  // limit is twice the countdown, so one that is stuck fails here and does not hang the test.
  ASSERT_TRUE(App().StepUntil([&] { return presenter->AdSecondsLeft() <= 0; }, Frames(2)));
  ClickControl("Close");
  App().StepFrames(1);
  EXPECT_EQ(answers, std::vector<AdCardOutcome>{AdCardOutcome::Watched});
  EXPECT_EQ(presenter->OpenCard(), WindowPresenter::CardKind::None);
  EXPECT_FALSE(presenter->ControlCenter("Close"));
  App().StepFrames(5);
  EXPECT_EQ(answers.size(), 1u);
}

TEST_F(WindowPresenterTest, RewardedVideoMayBeLeftEarlyWithoutItsReward) {
  struct Case {
    double waitSeconds;
    AdCardOutcome expected;
  };
  // The countdown is 1.0 second. After 0.2 the click closes the card before the end and gives
  // ClosedEarly; after 1.2 the same button gives Watched. Unlike the interstitial's, this Close
  // button already works during the countdown.
  for (Case c : {Case{0.2, AdCardOutcome::ClosedEarly}, Case{1.2, AdCardOutcome::Watched}}) {
    SCOPED_TRACE(c.waitSeconds);
    int calls = 0;
    std::optional<AdCardOutcome> answer;
    presenter->ShowAdCard({AdCardKind::Rewarded, "reward", 1.0}, [&](AdCardOutcome o) {
      ++calls;
      answer = o;
    });
    App().StepFrames(Frames(c.waitSeconds));
    ClickControl("Close");
    App().StepFrames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(answer, c.expected);
    EXPECT_EQ(presenter->OpenCard(), WindowPresenter::CardKind::None);
  }
}

TEST_F(WindowPresenterTest, PurchaseCardAnswersConfirmAndCancelOnce) {
  struct Case {
    const char* button;
    PurchaseCardOutcome expected;
  };
  for (Case c : {Case{"Confirm", PurchaseCardOutcome::Confirmed},
                 Case{"Cancel", PurchaseCardOutcome::Cancelled},
                 Case{"Decline", PurchaseCardOutcome::Declined}}) {
    SCOPED_TRACE(c.button);
    std::vector<PurchaseCardOutcome> answers;
    presenter->ShowPurchaseCard({"coins_1200", "$4.99"},
                                [&](PurchaseCardOutcome o) { answers.push_back(o); });
    App().StepFrames(1);
    ASSERT_EQ(presenter->OpenCard(), WindowPresenter::CardKind::Purchase);
    // A click on the dimmed screen around the card answers nothing.
    Click({5, 5});
    EXPECT_TRUE(answers.empty());
    // The point is read once, before the first click, because the control has no centre after the
    // card closes and ClickControl would then fail on the second click.
    std::optional<Vec2> at = presenter->ControlCenter(c.button);
    ASSERT_TRUE(at);
    // A double click: the second one lands after the card closed and must not answer again.
    Click(*at);
    Click(*at);
    App().StepFrames(2);
    EXPECT_EQ(answers, std::vector<PurchaseCardOutcome>{c.expected});
    EXPECT_EQ(presenter->OpenCard(), WindowPresenter::CardKind::None);
  }
}

TEST_F(WindowPresenterTest, CardsWaitTheirTurnAndCoverTheGameInterface) {
  // A game button right under where the purchase card's Confirm button will be.
  GameObject* canvasGo = GameObject::Create("GameCanvas");
  canvasGo->AddComponent<Canvas>()->sortingOrder = 100;
  GameObject* buttonGo = GameObject::Create("Play", canvasGo);
  // Stretched over the whole canvas, the button lies under both cards' controls, so a click
  // leaking through a card would show up in gameClicks.
  RectOf(buttonGo)->Stretch();
  buttonGo->AddComponent<Image>();
  int gameClicks = 0;
  buttonGo->AddComponent<Button>()->onClick.AddListener([&] { ++gameClicks; });

  std::vector<std::string> order;
  // Both cards are asked for before a frame passes. They open one at a time in the order of
  // asking, and the second has no controls on screen until the first is answered.
  presenter->ShowAdCard({AdCardKind::Interstitial, "inter", 0.0}, [&](AdCardOutcome) {
    order.push_back("ad");
    // Asking for more from inside an answer is fine.
    presenter->ShowToast({"thanks", false});
  });
  presenter->ShowPurchaseCard({"no_ads", "$2.99"}, [&](PurchaseCardOutcome o) {
    order.push_back(o == PurchaseCardOutcome::Confirmed ? "bought" : "other");
  });
  App().StepFrames(1);
  EXPECT_EQ(presenter->OpenCard(), WindowPresenter::CardKind::Ad);
  EXPECT_EQ(presenter->WaitingCards(), 1u);
  EXPECT_FALSE(presenter->ControlCenter("Confirm"));
  ClickControl("Close");  // a zero countdown closes at once
  App().StepFrames(1);
  ASSERT_EQ(presenter->OpenCard(), WindowPresenter::CardKind::Purchase);
  ClickControl("Confirm");
  App().StepFrames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"ad", "bought"}));
  EXPECT_EQ(gameClicks, 0);
  EXPECT_EQ(presenter->ToastText(), "thanks");
  // With the cards gone the game's button answers again; the toast lets clicks through.
  Click({180, 320});
  EXPECT_EQ(gameClicks, 1);
}

TEST_F(WindowPresenterTest, OverlayStaysAboveAndOutOfSceneUnloads) {
  presenter->ShowToast({"hello", false});
  App().StepFrames(1);
  GameObject* root = presenter->Root();
  ASSERT_NE(root, nullptr);
  Canvas* canvas = root->GetComponent<Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_TRUE(canvas->IsScreenOverlay());
  for (Canvas* other : Canvas::AllCanvases()) {
    if (other != canvas) {
      EXPECT_LT(other->SortingOrder(), canvas->SortingOrder());
    }
  }
  // Unloading a scene destroys its objects, so the overlay has to live in the persistent scene to
  // outlast scene changes.
  EXPECT_EQ(root->GetScene(), SceneManager::PersistentScene());

  // Something destroys the overlay: the open card is made again and still answers once.
  int calls = 0;
  presenter->ShowPurchaseCard({"coins", "$1"}, [&](PurchaseCardOutcome) { ++calls; });
  App().StepFrames(1);
  // This takes the card's controls away while its request is still unanswered. The following
  // frames let the presenter build a new root and show Cancel again, so the callback is neither
  // lost nor called twice.
  Destroy(root);
  App().StepFrames(2);
  ASSERT_NE(presenter->Root(), nullptr);
  ClickControl("Cancel");
  App().StepFrames(1);
  EXPECT_EQ(calls, 1);
}

// A plain TEST without the fixture: there is no engine and no hook, so Update is called by hand.
// Both requests must still be answered, or a caller would wait forever for its callback.
TEST(WindowPresenterNoEngine, CardsFailWhenNothingCanBeDrawn) {
  ASSERT_EQ(Engine::CurrentOrNull(), nullptr);
  WindowPresenter presenter;
  std::optional<AdCardOutcome> ad;
  std::optional<PurchaseCardOutcome> buy;
  presenter.ShowAdCard({}, [&](AdCardOutcome o) { ad = o; });
  presenter.ShowPurchaseCard({"x", "$1"}, [&](PurchaseCardOutcome o) { buy = o; });
  presenter.Update();
  EXPECT_EQ(ad, AdCardOutcome::FailedToShow);
  EXPECT_EQ(buy, PurchaseCardOutcome::Cancelled);
}

// The services on top: the advert's reward and the store's purchase go through the cards.
TEST_F(WindowPresenterTest, RewardedAdvertAndPurchaseThroughTheServices) {
  AdSimulation sim;
  sim.initSeconds = 0.1;
  sim.loadSeconds = 0.1;
  sim.countdownSeconds = 0.5;
  // Each stage of the advert needs time to pass on the fake clock: 0.2 seconds covers the 0.1 of
  // init, the wait of up to 50 frames covers loading, and 0.6 outlasts the 0.5 countdown, so that
  // closing earns the reward.
  ads = std::make_unique<AdMediation>(clock, *presenter, sim);
  std::vector<std::string> events;
  AdMediation::RewardedEvents ev;
  ev.receivedReward = [&](const std::string&, const std::string&, int amount) {
    events.push_back("reward " + std::to_string(amount));
  };
  ev.hidden = [&](const std::string&) { events.push_back("hidden"); };
  ads->SetRewardedEvents(ev);
  ads->SetSdkKey("test-key");
  ads->Initialize();
  App().StepFrames(Frames(0.2));
  ads->LoadRewardedAd("rw");
  ASSERT_TRUE(App().StepUntil([&] { return ads->IsRewardedAdReady("rw"); }, 50));
  ads->ShowRewardedAd("rw");
  App().StepFrames(Frames(0.6));
  ClickControl("Close");
  App().StepFrames(2);
  // The order matters as well: the reward is reported before the advert is reported hidden.
  EXPECT_EQ(events, (std::vector<std::string>{"reward 1", "hidden"}));

  store = std::make_unique<StoreService>(
      clock, *presenter, std::vector<StorePrice>{{"coins_500", 1.99, "$1.99", "USD", true}}, 0.0);
  store->Initialize({{"coins_500", ProductKind::Consumable}}, [] {});
  App().StepFrames(1);
  ASSERT_TRUE(store->IsReady());
  std::optional<PurchaseRecord> bought;
  store->Purchase(
      "coins_500", [&](const PurchaseRecord& r) { bought = r; },
      [](const std::string&, PurchaseFailureReason) { ADD_FAILURE() << "purchase failed"; });
  // The card needs a frame to open before Confirm can be clicked, and the frames after the click
  // let the answer travel from the presenter back through the store.
  App().StepFrames(1);
  ClickControl("Confirm");
  App().StepFrames(2);
  ASSERT_TRUE(bought);
  EXPECT_EQ(bought->productId, "coins_500");
  EXPECT_FALSE(bought->transactionId.empty());
}

TEST_F(WindowPresenterTest, BannerStripFollowsTheAdService) {
  ads = std::make_unique<AdMediation>(clock, *presenter, AdSimulation{0.1, 0.1, 1.0, 1.0, 1});
  ads->SetSdkKey("test-key");
  ads->CreateBanner("banner", BannerPosition::BottomCenter);
  ads->ShowBanner("banner");  // asked before the service is up: shown once it is
  App().StepFrames(1);
  EXPECT_FALSE(presenter->IsBannerShown("banner"));
  ads->Initialize();
  App().StepFrames(Frames(0.2));
  EXPECT_TRUE(presenter->IsBannerShown("banner"));
  // Changing the colour of a banner already on screen must not take it down.
  ads->SetBannerBackgroundColor("banner", {1, 1, 1, 1});
  App().StepFrames(2);
  EXPECT_TRUE(presenter->IsBannerShown("banner"));
  ads->HideBanner("banner");
  App().StepFrames(2);
  EXPECT_FALSE(presenter->IsBannerShown("banner"));
}

// Draws the cards for real and keeps the pictures for a look, in the tests' output folder or in
// PLUMVALE_CARDS_SHOTS=dir.
class WindowPresenterPixelsTest : public WindowPresenterTest {
 protected:
  // Replaces the base SetUp without calling it, so Start runs once, with real drawing and a larger
  // screen.
  void SetUp() override {
    Start(true, 540, 960);
    // Each drawn frame costs: step the clock in tenths of a second.
    Time::SetTargetFrameRate(10);
  }
  void Shot(const char* name) {
    Bitmap frame = Frame();
    ASSERT_FALSE(frame.Empty());
    const char* dir = std::getenv("PLUMVALE_CARDS_SHOTS");
    const std::filesystem::path out =
        dir ? std::filesystem::path(dir) / name : plumvale::test::OutputPath(name);
    EXPECT_TRUE(frame.WritePng(out.string()));
  }
};

TEST_F(WindowPresenterPixelsTest, CardsAndToastAreDrawnOverTheScreen) {
  // A light game screen underneath.
  GameObject* game = GameObject::Create("GameCanvas");
  game->AddComponent<Canvas>();
  GameObject* page = GameObject::Create("Page", game);
  RectOf(page)->Stretch();
  page->AddComponent<Image>()->color = {0.95f, 0.9f, 0.8f, 1};
  App().StepFrames(1);
  Color32 before = Frame().At(20, 20);
  // The page colour 0.95, 0.9, 0.8 is about 242, 230 and 204 in bytes, a sum near 676 out of 765.
  // The same pixel has to fall below 200 once a card dims the screen.
  EXPECT_GT(before.r + before.g + before.b, 600);
  presenter->ShowAdCard({AdCardKind::Rewarded, "rewarded_main", 5.0}, [](AdCardOutcome) {});
  presenter->ShowToast({"Not enough coins", false});
  presenter->SetBanner({"banner", false, 0.16f, 0.1f, 0.24f, 1}, true);
  App().StepFrames(Frames(1.5));
  Bitmap frame = Frame();
  // The corner is dimmed, the card's panel is light.
  Color32 corner = frame.At(20, 20);
  EXPECT_LT(corner.r + corner.g + corner.b, 200);
  Color32 panel = frame.At(270, 180);
  EXPECT_GT(panel.r + panel.g + panel.b, 600);
  Shot("cards_ad.png");

  // Both cards queue behind the rewarded one, which is still open. Closing that one brings up the
  // interstitial with its own 2 second countdown: the first picture is taken 0.8 seconds later
  // while it runs, the second after 1.2 more.
  presenter->ShowAdCard({AdCardKind::Interstitial, "interstitial_main", 2.0}, [](AdCardOutcome) {});
  presenter->ShowPurchaseCard({"coins_1200", "$4.99"}, [](PurchaseCardOutcome) {});
  ClickControl("Close");  // the rewarded video, left early
  App().StepFrames(Frames(0.8));
  ASSERT_EQ(presenter->OpenCard(), WindowPresenter::CardKind::Ad);
  Shot("cards_interstitial.png");
  App().StepFrames(Frames(1.2));
  Shot("cards_interstitial_done.png");
  ClickControl("Close");
  App().StepFrames(Frames(0.3));
  ASSERT_EQ(presenter->OpenCard(), WindowPresenter::CardKind::Purchase);
  presenter->ShowToast({"Purchases are simulated on this computer", true});
  App().StepFrames(Frames(0.5));
  Shot("cards_purchase.png");
}

}  // namespace
}  // namespace plumvale::test

namespace plumvale::test {
namespace {

// The game's toast call, through the platform services the way the app builds them in a window.
TEST_F(WindowPresenterTest, GameToastReachesTheScreenThroughTheServices) {
  platform::PlatformServicesOptions options;
  options.dataDirArgument = App().DataDir();
  options.clock = &clock;
  // Sharing the fixture's presenter lets the test read the toast back, and the fixture's hook goes
  // on updating it while the hook below updates the services.
  options.presenter = presenter.get();
  options.inMemoryPreferences = true;
  options.probeServer = false;
  options.installSettings = false;
  platform::PlatformServices services(options);
  AppServices::Bind(&services);
  auto hook =
      App().Engine().AddPhaseHook(platform::FramePhase::Input, [&services] { services.Update(); });
  ToastHelper::ShowToast("Level saved", true);
  // The toast must still be there after 3.0 seconds and gone after 3.6, so LONG_TOAST_SECONDS has
  // to lie between the two.
  App().StepFrames(Frames(3.0));
  EXPECT_EQ(presenter->ToastText(), "Level saved");
  App().StepFrames(Frames(0.6));
  EXPECT_FALSE(presenter->ToastText());
  // The hook refers to the local services object and AppServices points to it, so both must let go
  // before the function ends and destroys it.
  App().Engine().RemovePhaseHook(hook);
  AppServices::Bind(nullptr);
}

}  // namespace
}  // namespace plumvale::test
