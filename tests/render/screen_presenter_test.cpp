// The window presenter shows the service cards over the game and answers with the player's click.
#include <optional>

#include "render/render_fixture.h"

#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_presenter.h"

namespace plumvale::test {
namespace {

using namespace platform;

// Drives a ScreenPresenter through simulated frames and checks how its cards answer. SetUp hooks
// the presenter's Update into the input phase, so cards advance only while a test steps frames;
// Click feeds pointer events through that same loop. Outcomes arrive through callbacks that write
// into the test's locals.
class ScreenPresenterTest : public RenderTest {
 protected:
  void SetUp() override {
    SetUpBackend(false, 360, 640);
    presenter_ = std::make_unique<ScreenPresenter>();
    App().Engine().AddPhaseHook(FramePhase::Input, [this] { presenter_->Update(); });
  }
  void TearDown() override {
    // The hook from SetUp reaches the presenter through this member, so no frame may be stepped
    // after the reset.
    presenter_.reset();
    RenderTest::TearDown();
  }
  // Clicks the middle of a button through scripted pointer events.
  void Click(Button* b) {
    // A null button ends only Click; the calling test carries on.
    ASSERT_TRUE(b);
    Vec3 c[4];
    RectOf(b->GetGameObject())->GetWorldCorners(c);
    // Corners 0 and 2 are diagonal, so their average is the centre: x of 100 and 260 gives 180.
    float x = (c[0].x + c[2].x) / 2, y = (c[0].y + c[2].y) / 2;  // overlay: world units are pixels
    Input::Feed(InputEvent::MouseMove(x, y));
    App().StepFrames(1);
    Input::Feed(InputEvent::MouseDown(x, y));
    App().StepFrames(1);
    Input::Feed(InputEvent::MouseUp(x, y));
    App().StepFrames(1);
  }
  std::unique_ptr<ScreenPresenter> presenter_;
};

TEST_F(ScreenPresenterTest, AdCardClosedEarlyOrWatched) {
  std::optional<AdCardOutcome> outcome;
  presenter_->ShowAdCard({AdCardKind::Rewarded, "unit", 1.0}, [&](AdCardOutcome o) { outcome = o; });
  EXPECT_FALSE(outcome) << "never answers inside the call";
  App().StepFrames(2);
  EXPECT_TRUE(presenter_->HasOpenCard());
  Click(presenter_->CloseAdButton());
  App().StepFrames(1);
  ASSERT_TRUE(outcome);
  EXPECT_EQ(*outcome, AdCardOutcome::ClosedEarly);

  // Cleared so the first card's answer cannot pass for the second's.
  outcome.reset();
  presenter_->ShowAdCard({AdCardKind::Interstitial, "unit", 0.5}, [&](AdCardOutcome o) { outcome = o; });
  // 0.8 s outlasts this card's 0.5, so the same close button now yields Watched.
  App().StepSeconds(0.8f);
  Click(presenter_->CloseAdButton());
  App().StepFrames(1);
  ASSERT_TRUE(outcome);
  EXPECT_EQ(*outcome, AdCardOutcome::Watched);
  EXPECT_FALSE(presenter_->HasOpenCard());
}

TEST_F(ScreenPresenterTest, PurchaseCardsQueueAndAnswerInTurn) {
  std::vector<PurchaseCardOutcome> outcomes;
  presenter_->ShowPurchaseCard({"coins_100", "$0.99"}, [&](PurchaseCardOutcome o) { outcomes.push_back(o); });
  presenter_->ShowPurchaseCard({"coins_500", "$3.99"}, [&](PurchaseCardOutcome o) { outcomes.push_back(o); });
  App().StepFrames(1);
  Click(presenter_->ConfirmButton());
  App().StepFrames(2);
  Click(presenter_->CancelButton());
  App().StepFrames(1);
  // Both callbacks append to one vector, so this checks the order of the answers too.
  EXPECT_EQ(outcomes, (std::vector<PurchaseCardOutcome>{PurchaseCardOutcome::Confirmed, PurchaseCardOutcome::Cancelled}));
}

TEST_F(ScreenPresenterTest, ToastShowsThenGoes) {
  presenter_->ShowToast({"Ad not available. Please try again later.", false});
  App().StepFrames(2);
  EXPECT_TRUE(GameObject::Find("ServiceCards/Toast"));
  App().StepSeconds(2.2f);
  EXPECT_FALSE(GameObject::Find("ServiceCards/Toast"));
}

}  // namespace
}  // namespace plumvale::test
