// The loading overlay over a purchase: up while the store has the purchase and the screen that
// asked stands, down when the store answers or the screen goes, whichever comes first, and never
// taking another holder's overlay down with it.
#include "ui/popups/purchase_wait.h"

#include "tests/ui/ui_fixture.h"

namespace plumvale::test {
namespace {

class PurchaseWaitTest : public UiTest {};

TEST_F(PurchaseWaitTest, TheOverlayComesDownWithTheAnswerOrTheScreenWhicheverIsFirst) {
  enum class Ends { Answer, ScreenDestroyed, ScreenHidden, ParentDestroyed };
  const struct {
    const char* name;
    Ends ends;
  } cases[] = {{"the store answers", Ends::Answer},
               {"the popup is closed", Ends::ScreenDestroyed},
               {"the popup is hidden to be shown again", Ends::ScreenHidden},
               {"the row's popup is closed", Ends::ParentDestroyed}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Someone else's overlay (an advert loading) is up all along.
    hub->ShowLoading();
    platform::Ref<platform::GameObject> popup(platform::GameObject::Create("Popup"));
    platform::GameObject* row = platform::GameObject::Create("Row", popup.Get());
    PurchaseWait& wait = PurchaseWait::Of(*row);
    EXPECT_EQ(&PurchaseWait::Of(*row), &wait);
    wait.Show();
    wait.Show();
    EXPECT_EQ(hub->LoadingHolders(), 2);
    EXPECT_TRUE(wait.Stands());
    platform::Ref<PurchaseWait> alive(&wait);
    switch (c.ends) {
      case Ends::Answer:
        wait.End();
        break;
      case Ends::ScreenDestroyed:
        platform::Destroy(row);
        EXPECT_FALSE(wait.Stands());  // closing: it no longer shows an answer
        break;
      case Ends::ScreenHidden:
        row->SetActive(false);
        break;
      case Ends::ParentDestroyed:
        platform::Destroy(popup.Get());
        EXPECT_FALSE(wait.Stands());
        break;
    }
    app.StepFrames(1);
    EXPECT_EQ(hub->LoadingHolders(), 1);
    if (alive) {
      alive->End();  // a late answer takes nothing more down
      EXPECT_EQ(hub->LoadingHolders(), 1);
    }
    hub->HideLoading();
    EXPECT_EQ(hub->LoadingHolders(), 0);
    EXPECT_FALSE(hub->IsModalLoading);
    if (popup) platform::Destroy(popup.Get());
    app.StepFrames(1);
  }
}

}  // namespace
}  // namespace plumvale::test
