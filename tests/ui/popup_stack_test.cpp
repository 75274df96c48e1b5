// The popup stack: what is on top after each open and close, and which actions ran.

#include <functional>
#include <string>
#include <vector>

#include "core/profile/player_data_manager.h"
#include "platform/ui/event_system.h"
#include "ui/popups/season_pack_offer.h"
#include "ui_fixture.h"

namespace plumvale::test {
namespace {

using P = PopupType;

// Opens, confirms and closes popups through the manager, then checks the popup on top, the number
// open, the blocker and the actions that ran. The fixture's callbacks append to the shared list
// `ran`, noting the popup on top at the moment they run, so one string proves both which action
// ran and whether its popup had already left the stack. Table tests run all their rows in one
// fixture, so each row first empties the stack and sets up its own state. Separate tests cover
// destruction, sibling order, the timing of list items and the routing to the coin shop.
class PopupStack : public UiTest {
 public:
  // The type on top is read when the action runs, not when it is recorded: "top ok saw
  // PopupGameStart" means that the top popup was gone before its own ok action ran.
  std::function<void()> Record(const std::string& what) {
    return [this, what] {
      ran.push_back(what + " saw " + std::string(PopupTypeName(Popups().CurrentPopupType())));
    };
  }
  // Gives the three actions distinct texts, so a wrong button shows up by name. The result is null
  // when the manager opens nothing, so only cases that expect a popup may use it directly.
  Popup* OpenRecorded(P type, const std::string& tag, bool backClose = true, bool holdOK = false,
                      bool overlap = false) {
    return Popups().Open(type, {.enableBackCloseButton = backClose,
                                .actionCloseEvent = Record(tag + " close"),
                                .actionEvent = Record(tag + " ok"),
                                .actionNegativeEvent = Record(tag + " negative"),
                                .holdEventOK = holdOK,
                                .enableOverlapPopup = overlap,
                                .enableBlocking = true});
  }
  // Calls the blocker's click handler directly, so no hit test takes part and only the close rules
  // decide the result.
  void TapBlocker() {
    platform::PointerEventData tap;
    Popups().EventTriggerBackBlocking->OnPointerClick(tap);
  }
  // Keeps the order in which the actions ran and gives an empty string when none did.
  std::string Joined() const {
    std::string out;
    for (const auto& r : ran) out += (out.empty() ? "" : "; ") + r;
    return out;
  }
};

struct StackCase {
  const char* name;
  std::function<void(PopupStack&)> act;
  P current;
  int open;
  // Compared with the whole joined text, so an extra action fails the case as much as a missing
  // one; "" demands that nothing ran.
  const char* actions;
  bool blockerShown;
};

TEST_F(PopupStack, ScenarioTable) {
  const std::vector<StackCase> cases = {
      {"same type on top returns it and keeps its first actions",
       [](PopupStack& t) {
         Popup* first = t.OpenRecorded(P::PopupGameStart, "first");
         // The second request hands over actions tagged "second", but the expected text names
         // "first": the new options are dropped when the open popup is returned.
         Popup* again = t.OpenRecorded(P::PopupGameStart, "second");
         EXPECT_EQ(first, again);
         again->OnEventOK();
       },
       P::PopupNone, 0, "first ok saw PopupNone", false},
      {"the same type lower in the stack opens a second one",
       [](PopupStack& t) {
         // Only the top popup counts as already open. With PopupSetting in between, the third call
         // adds to the stack, which gives three.
         t.OpenRecorded(P::PopupGameStart, "a");
         t.OpenRecorded(P::PopupSetting, "b");
         EXPECT_NE(t.OpenRecorded(P::PopupGameStart, "c"), nullptr);
       },
       P::PopupGameStart, 3, "", true},
      {"ok on the top closes it first, then runs its action",
       [](PopupStack& t) {
         // The two popups differ in the back close on purpose: a setting left over from the top
         // one would read as true after it closes.
         t.OpenRecorded(P::PopupGameStart, "lower", false);
         t.OpenRecorded(P::PopupSetting, "top", true)->OnEventOK();
         // The lower popup's blocker-tap setting is back.
         EXPECT_FALSE(t.Popups().IsBackCloseEventEnabled());
       },
       P::PopupGameStart, 1, "top ok saw PopupGameStart", true},
      {"a held ok runs and leaves the popup on top",
       [](PopupStack& t) { t.OpenRecorded(P::PopupSetting, "held", true, true)->OnEventOK(); },
       P::PopupSetting, 1, "held ok saw PopupSetting", true},
      {"negative closes and then runs",
       [](PopupStack& t) { t.OpenRecorded(P::PopupSetting, "p")->OnEventNegative(); }, P::PopupNone,
       0, "p negative saw PopupNone", false},
      {"a blocker tap closes a popup opened with the back close",
       [](PopupStack& t) {
         t.OpenRecorded(P::PopupSetting, "p", true);
         t.TapBlocker();
       },
       P::PopupNone, 0, "p close saw PopupNone", false},
      {"a blocker tap does nothing without the back close",
       [](PopupStack& t) {
         t.OpenRecorded(P::PopupSetting, "p", false);
         t.TapBlocker();
       },
       P::PopupSetting, 1, "", true},
      {"a blocker tap does nothing when the popup refuses it",
       [](PopupStack& t) {
         // The manager's back close is on here, so the popup's own flag alone must stop the tap.
         t.OpenRecorded(P::PopupSetting, "p", true)->UseClosingByBlocker = false;
         t.TapBlocker();
       },
       P::PopupSetting, 1, "", true},
      {"a late ok of a lower popup closes that popup only",
       [](PopupStack& t) {
         Popup* lower = t.OpenRecorded(P::PopupGameStart, "lower");
         t.OpenRecorded(P::PopupSetting, "top");
         // The popup is confirmed through a pointer kept from before, while another one covers it.
         // The action sees PopupSetting because the top popup stays where it is.
         lower->OnEventOK();
       },
       P::PopupSetting, 1, "lower ok saw PopupSetting", true},
      {"CloseAllPopup runs no action",
       [](PopupStack& t) {
         t.OpenRecorded(P::PopupGameStart, "a");
         t.OpenRecorded(P::PopupSetting, "b");
         t.OpenRecorded(P::PopupGameQuit, "c");
         t.Popups().CloseAllPopup(false);
       },
       P::PopupNone, 0, "", false},
      {"an unregistered type opens nothing",
       [](PopupStack& t) { EXPECT_EQ(t.OpenRecorded(P::PopupGacha, "x"), nullptr); }, P::PopupNone,
       0, "", false},
      {"a common popup request for a type that is no common popup gives nothing",
       [](PopupStack& t) {
         // The expected count of 2 includes this popup: the call returns null, yet PopupSetting
         // stays on the stack under the common one. A null result here does not mean that nothing
         // opened.
         EXPECT_EQ(t.Popups().OpenCommonPopup(P::PopupSetting, "T", "M"), nullptr);
         EXPECT_NE(t.Popups().OpenCommonPopup(P::PopupCommonInfo, "T", "M"), nullptr);
       },
       P::PopupCommonInfo, 2, "", true},
      {"a common popup runs each action from its own button and always shows the blocker",
       [](PopupStack& t) {
         // Each round closes its popup through a different button before the next one opens, so
         // each recorded action sees PopupNone.
         for (const char* tag : {"a", "b", "c"}) {
           const std::string name = tag;
           Popup* popup =
               t.Popups().OpenCommonPopup(P::PopupCommonInfo, "T", "M",
                                          {.actionCloseEvent = t.Record(name + " close"),
                                           .actionEvent = t.Record(name + " ok"),
                                           .actionNegativeEvent = t.Record(name + " negative")});
           // These options leave enableBlocking unset, unlike those of OpenRecorded, and the
           // blocker must show all the same.
           EXPECT_TRUE(t.Popups().IsBlockerShown());
           if (name == "a") popup->OnEventOK();
           if (name == "b") popup->OnEventNegative();
           if (name == "c") popup->OnEventClose();
         }
         // Opened without the back close, so the tap below must leave it open and "kept close"
         // must be missing from the expected actions.
         Popup* kept = t.Popups().OpenCommonPopup(P::PopupCommonInfo, "T", "M",
                                                  {.enableBackCloseButton = false,
                                                   .actionCloseEvent = t.Record("kept close"),
                                                   .disableBackKey = true});
         EXPECT_TRUE(kept->DisableBackKey);
         t.TapBlocker();
       },
       P::PopupCommonInfo, 1, "a ok saw PopupNone; b negative saw PopupNone; c close saw PopupNone",
       true},
  };
  for (const StackCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the previous case left open. `ran` is emptied only after the frame step, so
    // nothing recorded during this cleanup can count towards the next case.
    Popups().CloseAllPopup(false);
    app.StepFrames(1);
    ran.clear();
    c.act(*this);
    EXPECT_EQ(Popups().CurrentPopupType(), c.current);
    EXPECT_EQ(Popups().OpenCount(), c.open);
    EXPECT_EQ(Joined(), c.actions);
    EXPECT_EQ(Popups().IsBlockerShown(), c.blockerShown);
    EXPECT_EQ(Popups().IsActive, c.open > 0);
  }
}

TEST_F(PopupStack, CloseAllDestroysEveryPopupWithoutItsActions) {
  // A Ref turns false once its object is destroyed, so it can be tested after the close, when a
  // raw pointer would dangle.
  std::vector<platform::Ref<Popup>> opened;
  for (P type : {P::PopupGameStart, P::PopupSetting, P::PopupGameQuit})
    opened.emplace_back(OpenRecorded(type, std::string(PopupTypeName(type))));
  Popups().CloseAllPopup(false);
  app.StepFrames(1);
  for (const auto& p : opened) EXPECT_FALSE(p);
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(Popups().CurrentPopupType(), P::PopupNone);
  EXPECT_EQ(Popups().CurrentPopup(), nullptr);
  EXPECT_FALSE(Popups().IsBlockerShown());
}

TEST_F(PopupStack, OverlapPopupPullsTheBlockerUnderItself) {
  OpenRecorded(P::PopupGameStart, "a");
  Popup* overlap = OpenRecorded(P::PopupSetting, "b", true, false, true);
  platform::Transform& blocker = Popups().ObjBackBlocking->GetTransform();
  // An index exactly one lower means that no sibling lies between the blocker and the overlap
  // popup, so the blocker covers everything beneath that popup.
  EXPECT_EQ(blocker.GetSiblingIndex() + 1, overlap->GetTransform().GetSiblingIndex());
  Popups().Close();
  // Closing the overlap popup must also undo the move: index 0 puts the blocker back behind all
  // its siblings.
  EXPECT_EQ(blocker.GetSiblingIndex(), 0);
  EXPECT_EQ(Popups().CurrentPopupType(), P::PopupGameStart);
}

// The action opens a popup while the one that owned it is being closed, so the manager has to keep
// the callable alive until it returns. The captured local is safe because the action runs inside
// this test.
TEST_F(PopupStack, ClosingActionOutlivesItsPopup) {
  bool reopened = false;
  Popups().Open(P::PopupSetting, {.actionCloseEvent = [&] {
                  // The popup that held this action is gone from the stack; a new one may open.
                  reopened = Popups().Open(P::PopupSetting) != nullptr;
                }});
  Popups().CurrentPopup()->OnEventClose();
  app.StepFrames(1);
  EXPECT_TRUE(reopened);
  EXPECT_EQ(Popups().OpenCount(), 1);
}

TEST_F(PopupStack, ListObjectsPopInOneAfterAnother) {
  // PopupTutorial needs a registered template first, because an unregistered type opens nothing.
  RegisterPopup<PlainTestPopup>("PopupTutorial");
  Popup* popup = Popups().Open(P::PopupTutorial);
  std::vector<platform::Ref<platform::GameObject>> list;
  for (int i = 0; i < 3; ++i) {
    // The items are added after Open but before any frame step, so the opening animation must pick
    // them up later than the Open call itself.
    auto* child = platform::GameObject::Create("Item" + std::to_string(i), popup->GetGameObject());
    list.emplace_back(child);
    popup->ListTweenObjects.emplace_back(child);
  }
  auto* staged = platform::GameObject::Create("Staged", popup->GetGameObject());
  popup->tweeningObjects.push_back({staged, 0.25f, 0.26f});
  const double t0 = app.Engine().GetTime().time;
  // -1 marks an item not yet seen. Only the first frame with a scale above 1e-4 is kept, so later
  // growth does not overwrite the time.
  std::vector<double> firstVisible(3, -1.0);
  for (int frame = 0; frame < 60; ++frame) {
    app.StepFrames(1);
    for (int i = 0; i < 3; ++i)
      if (firstVisible[i] < 0 && list[i]->GetTransform().LocalScale().x > 1e-4f)
        firstVisible[i] = app.Engine().GetTime().time - t0;
  }
  EXPECT_FLOAT_EQ(popup->tweeningMaxDelay, 0.25f);
  // The staged object's 0.25 s plus three list items at 0.1 s each: 0.25 + 3 × 0.1 = 0.55.
  EXPECT_NEAR(popup->totalListDelay, 0.55f, 1e-5f);
  // 0.35, 0.45, 0.55 s after the opening starts, plus 0.2 s while the whole popup scales in.
  const double expected[] = {0.55, 0.65, 0.75};
  // The tolerance is below half of the 0.1 s step, so the windows do not overlap (0.505 to 0.595,
  // then 0.605 to 0.695) and two items showing together would fail.
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(firstVisible[i], expected[i], 0.045) << i;
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(list[i]->GetTransform().LocalScale().x, 1.0f);
}

struct ShopCase {
  const char* name;
  SceneType scene;
  int level;
  int payCount;
  bool doubleShop;
  // Opened before the shop is requested; PopupNone means that the request starts from an empty
  // stack.
  P onTop;
  P opened;
};

TEST_F(PopupStack, CoinShopRouting) {
  // The first row meets every condition for the starter pack. The next three each break one of
  // them: the level, the payment, the scene.
  const std::vector<ShopCase> cases = {
      {"game, level 50, never paid: starter pack", SceneType::Game, 50, 0, false, P::PopupNone,
       P::PopupStarterPack},
      {"level 49: coin shop", SceneType::Game, 49, 0, false, P::PopupNone, P::PopupShopCoin},
      {"a paying player: coin shop", SceneType::Game, 80, 1, false, P::PopupNone, P::PopupShopCoin},
      {"the lobby: coin shop", SceneType::Lobby, 80, 0, false, P::PopupNone, P::PopupShopCoin},
      {"a season wheel on top: double shop", SceneType::Game, 80, 0, true,
       P::PopupSeansonSpinEventValentine, P::PopupCoinDoubleShop},
  };
  for (const ShopCase& c : cases) {
    SCOPED_TRACE(c.name);
    Popups().CloseAllPopup(false);
    app.StepFrames(1);
    InScene(c.scene);
    auto& profile = PlayerDataManager::Instance();
    profile.CurrentLevelNo = c.level;
    profile.PayCount = c.payCount;
    profile.EnabledDoubleShopCoin = c.doubleShop;
    if (c.onTop != P::PopupNone) Popups().Open(c.onTop);
    Popups().OpenPopupShopCoin();
    EXPECT_EQ(Popups().CurrentPopupType(), c.opened);
  }
  // Closing the starter pack opens the coin shop.
  Popups().CloseAllPopup(false);
  // The last row left level 80 and the double shop on, so the profile is set again in full before
  // this check.
  InScene(SceneType::Game);
  PlayerDataManager::Instance().CurrentLevelNo = 50;
  PlayerDataManager::Instance().PayCount = 0;
  PlayerDataManager::Instance().EnabledDoubleShopCoin = false;
  Popups().OpenPopupShopCoin();
  ASSERT_EQ(Popups().CurrentPopupType(), P::PopupStarterPack);
  // The player still qualifies for the starter pack here, so the close has to lead to the coin
  // shop directly instead of offering the pack again.
  Popups().CurrentPopup()->OnEventClose();
  EXPECT_EQ(Popups().CurrentPopupType(), P::PopupShopCoin);
  // The Christmas wheel's pack offer, when it opens a pack, ends the routing.
  Popups().CloseAllPopup(false);
  // Level 10 is below the starter pack's limit of 50, so that offer cannot be what stops the coin
  // shop.
  PlayerDataManager::Instance().CurrentLevelNo = 10;
  SeasonPackOffer::answer.Set([] { return true; });
  Popups().Open(P::PopupSeansonSpinEventChristmas);
  Popups().OpenPopupShopCoin();
  EXPECT_EQ(Popups().CurrentPopupType(), P::PopupSeansonSpinEventChristmas);
  // The forced answer is static and would carry over into later tests.
  SeasonPackOffer::answer.Reset();
}

}  // namespace
}  // namespace plumvale::test
