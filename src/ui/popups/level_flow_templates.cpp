/*
 * Builds the level-flow popups and their widgets in code and registers one builder per template
 * name. A builder makes the root object, adds the popup component, lays out the children and hands
 * the popup the objects it later fills, shows or hides. Press handlers written here hold a Ref to
 * the popup and test it before calling. The bonus box popup also relies on child names, nesting
 * and list order set here, so these cannot change on one side alone.
 */
#include "ui/popups/level_flow_templates.h"

#include <string>

#include "boosters/booster_templates.h"
#include "boosters/pre_booster.h"
#include "core/profile/player_data_manager.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/templates.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "ui/popup_common.h"
#include "ui/popup_manager.h"
#include "ui/popups/popup_bonus_level_clear_reward.h"
#include "ui/popups/popup_game_clear_new.h"
#include "ui/popups/popup_game_message.h"
#include "ui/popups/popup_game_over.h"
#include "ui/popups/popup_game_quit.h"
#include "ui/popups/popup_game_start.h"
#include "ui/widgets/ui_layout.h"

namespace plumvale {

namespace {

using namespace ui_layout;
using platform::GameObject;

// The name is checked first so that a template registered earlier wins over the layout built here;
// in that case the builder is dropped unused.
void RegisterIfMissing(const std::string& name, platform::TemplateBuilder builder) {
  if (!platform::Templates::Has(name)) platform::Templates::Register(name, std::move(builder));
}

GameObject* Panel(GameObject* root, float w, float h, float y = 0.0f) {
  GameObject* panel = Box("Panel", root, w, h, 0, y);
  Picture(panel, "UI/Panel");
  return panel;
}

// A background that spans its parent's width (a view as wide as the popup layer); the popup
// sets its side offsets by orientation.
GameObject* WideBackground(GameObject* parent, const std::string& sprite, float h) {
  GameObject* bg = Box("BG", parent, 0, h, 0, 0);
  platform::RectTransform* rt = platform::RectOf(bg);
  // Anchors at 0 and 1 tie the left and right edges to the parent, so the width is the parent's
  // plus sizeDelta.x and the 0 given to Box does not collapse it. Both vertical anchors are in the
  // middle, so sizeDelta.y is the plain height: h = 300 in a 720 wide parent gives 720 by 300.
  rt->anchorMin = {0.0f, 0.5f};
  rt->anchorMax = {1.0f, 0.5f};
  rt->sizeDelta = {0.0f, h};
  Picture(bg, sprite);
  return bg;
}

// The row a popup's goals stand in, side by side and centred.
GameObject* GoalRow(GameObject* parent, float w, float h, float y) {
  GameObject* row = Box("TargetList", parent, w, h, 0, y);
  // The row starts empty. The layout group sets out what the popup adds, 12 units apart, so a goal
  // needs no position.
  auto* layout = row->AddComponent<platform::HorizontalLayoutGroup>();
  layout->childAlignment = platform::TextAnchor::MiddleCenter;
  layout->spacing = 12;
  return row;
}

// The label is 120 narrower than the ribbon, so w = 480 leaves 360 for the text. Pass out when the
// popup has to set the heading itself; it then receives the label.
GameObject* Title(GameObject* parent, float w, float y, const std::string& key,
                  platform::Text** out = nullptr) {
  GameObject* ribbon = Box("Ribbon", parent, w, 110, 0, y);
  Picture(ribbon, "UI/Ribbon");
  platform::Text* text = Label(Box("TextTitle", ribbon, w - 120, 80, 0, 6), 44, key);
  if (out != nullptr) *out = text;
  return ribbon;
}

GameObject* LevelStart() {
  GameObject* root = GameObject::Create("PopupGameStart");
  auto* popup = root->AddComponent<PopupGameStart>();
  GameObject* panel = Panel(root, 600, 640);
  platform::Text* level = nullptr;
  Title(panel, 480, 300, "", &level);
  popup->TextLevel = level;
  Label(Box("TextBoosters", panel, 520, 60, 0, 170), 30, "POPUP_GAMESTART_BOOSTERS", TEXT_COLOR);
  // The three pre-level toggles; what they mark reaches the level start through the profile.
  BoosterTemplates::RegisterMissing();
  // A reference to the profile's own list, indexed with 0 to 2 below, so it needs at least three
  // entries. The booster templates have to be registered before the loop instantiates PRE_BOOSTER.
  const auto& kinds = PlayerDataManager::Instance().enablePreBoosterIndexes;
  for (int i = 0; i < 3; ++i) {
    GameObject* slot = Box("PreBooster" + std::to_string(i), panel, 130, 130,
                           -160.0f + 160.0f * static_cast<float>(i), 40);
    GameObject* go = platform::Instantiate(BoosterTemplates::PRE_BOOSTER, &slot->GetTransform());
    // Without an instance or a PreBooster on it, the slot is left as it is and the loop goes on.
    if (auto* toggle = go != nullptr ? go->GetComponent<PreBooster>() : nullptr) {
      toggle->boosterType = kinds[static_cast<size_t>(i)];
      toggle->preBoosterIndex = i;
    }
  }
  // The press handler captures this Ref and not the raw pointer, so a press does nothing once the
  // Ref tests false. Other builders do the same.
  platform::Ref<PopupGameStart> self(popup);
  GameObject* play = ButtonBox("ButtonPlay", panel, 300, 100, 0, -200, "UI/Button", [self] {
    if (self) self->OnEventButtonGamePlay(false);
  });
  Label(Box("TextPlay", play, 260, 80, 0, 0), 40, "POPUP_GAMESTART_PLAY");
  popup->DefaultTweeningButtons.emplace_back(play);
  popup->CloseTweeningButtons.emplace_back(CloseButton(panel, popup, 270, 290));
  return root;
}

GameObject* GoalIcon() {
  GameObject* root = GameObject::Create("CollectBlockOnlyIcon");
  platform::RectOf(root)->sizeDelta = {96, 96};
  auto* icon = root->AddComponent<CollectBlockOnlyIcon>();
  GameObject* image = Box("ImageTarget", root, 80, 80, 0, 0);
  icon->ImageTarget = Picture(image, "");
  icon->ImageTarget->raycastTarget = false;
  return root;
}

GameObject* StartBanner() {
  GameObject* root = GameObject::Create("PopupGameMessageStart");
  auto* popup = root->AddComponent<PopupGameMessageStart>();
  popup->ShowOpenCloseTweenEffect = false;
  // The layer's width is read when the builder runs. The background stretches to this view, and
  // the popup adjusts its sides through BGRectTransform.
  GameObject* view = Box("MainView", root, PopupManager::LayerWidth(), 320, 0, 0);
  popup->ObjectMainView = view;
  popup->BGRectTransform = platform::RectOf(WideBackground(view, "UI/Panel", 300));
  Label(Box("TextGoal", view, 560, 60, 0, 100), 40, "POPUP_GAMEMESSAGE_GOAL", TITLE_COLOR);
  popup->TargetList = GoalRow(view, 480, 100, 10);
  platform::Ref<PopupGameMessageStart> self(popup);
  GameObject* offer =
      ButtonBox("ButtonAddMoveByAD", view, 320, 84, 0, -100, "UI/ButtonPlum", [self] {
        if (self) self->OnPressButtonAddMoveCountByAD();
      });
  Picture(Box("IconAd", offer, 56, 56, -120, 0), "UI/AdPlay");
  Label(Box("TextOffer", offer, 220, 70, 20, 0), 30, "POPUP_GAMEMESSAGE_ADMOVES");
  popup->ObjAddMoveCountByAD = offer;
  return root;
}

GameObject* Quit() {
  GameObject* root = GameObject::Create("PopupGameQuit");
  auto* popup = root->AddComponent<PopupGameQuit>();
  popup->ShowOpenCloseTweenEffect = false;
  // Created before MainView so that it lies behind it, since later siblings are drawn on top.
  GameObject* back = Box("ImageBackBlocking", root, 4000, 4000, 0, 0);
  popup->ImageBackBlocking = Picture(back, "");
  GameObject* view = Box("MainView", root, PopupManager::LayerWidth(), 480, 0, 0);
  popup->ObjectMainView = view;
  GameObject* panel = WideBackground(view, "UI/Panel", 480);
  popup->BGRectTransform = platform::RectOf(panel);
  platform::Text* title = nullptr;
  Title(panel, 540, 190, "POPUP_QUIT_TITLE", &title);
  popup->TextTitle = title;
  // The label sits on TextPos itself, so moving ObjTextPos moves the description. tmpTextTitle
  // receives this description label, while TextTitle holds the heading on the ribbon.
  GameObject* textPos = Box("TextPos", panel, 520, 120, 0, -47);
  popup->ObjTextPos = textPos;
  popup->tmpTextTitle = Label(textPos, 32, "POPUP_QUIT_DESC", TEXT_COLOR);
  platform::Ref<PopupGameQuit> self(popup);
  GameObject* quit = ButtonBox("ButtonQuit", panel, 220, 90, -130, -170, "UI/ButtonPlum", [self] {
    if (self) self->OnEventOK();
  });
  Label(Box("TextQuit", quit, 200, 80, 0, 0), 34, "POPUP_QUIT_QUIT");
  popup->ObjQuitButton = quit;
  GameObject* retry = ButtonBox("ButtonRetry", panel, 220, 90, 130, -170, "UI/Button", [self] {
    if (self) self->OnPressButtonRetry();
  });
  Label(Box("TextRetry", retry, 200, 80, 0, 0), 34, "POPUP_QUIT_RETRY");
  popup->ObjRetryButton = retry;
  // Takes the same 220 by 90 spot as ButtonRetry, so it starts inactive to keep the two from
  // overlapping.
  GameObject* resume = Box("ButtonRetryResume", panel, 220, 90, 130, -170);
  resume->SetActive(false);
  popup->ObjRetryButtonResume = resume;
  CloseButton(panel, popup, 270, 210);
  return root;
}

GameObject* Tutorial() {
  GameObject* root = GameObject::Create("PopupLiteTutorial");
  auto* popup = root->AddComponent<PopupLiteTutorial>();
  GameObject* panel = Panel(root, 600, 620);
  platform::Text* title = nullptr;
  Title(panel, 480, 290, "", &title);
  popup->tmpTextTutorialTitle = title;
  GameObject* pages = Box("Pages", panel, 520, 280, 0, 60);
  // One page per tutorial: the pieces it is about, on a board cell.
  struct PageArt {
    const char* back;
    const char* front;
  };
  // Pages are added to ObjTutorailGroups in this order, so an entry's index here is its index
  // there. A null front leaves the page with its back picture alone.
  static const PageArt PAGE_ART[] = {{"UI/BoosterSlot", "UI/Booster/PreSimpleBomb"},
                                     {"UI/MovesPlus", nullptr},
                                     {"UI/Star", nullptr},
                                     {"UI/Check", nullptr}};
  for (const PageArt& art : PAGE_ART) {
    GameObject* page = Box("Page", pages, 520, 280, 0, 0);
    GameObject* back = Box("Art", page, 200, 200, 0, 0);
    Picture(back, art.back);
    if (art.front != nullptr) Picture(Box("Item", back, 140, 140, 0, 0), art.front);
    // The pages share one rectangle, so they start hidden and the popup has to show one.
    page->SetActive(false);
    popup->ObjTutorailGroups.emplace_back(page);
  }
  platform::Text* desc = Label(Box("TextDesc", panel, 520, 120, 0, -150), 30, "", TEXT_COLOR);
  desc->horizontalOverflow = platform::HorizontalWrapMode::Wrap;
  popup->tmpTextTutorialDesc = desc;
  platform::Ref<PopupLiteTutorial> self(popup);
  GameObject* ok = ButtonBox("ButtonOK", panel, 240, 90, 0, -250, "UI/Button", [self] {
    if (self) self->OnEventClose();
  });
  Label(Box("TextOK", ok, 220, 80, 0, 0), 34, "Common_OK");
  return root;
}

// Lays out the level clear popup. Heading, stars, score and buttons are children of root and not
// of panel, so a change to panelBack does not move them. The panel, centred at 30 and 760 tall,
// runs from -350 to 410, and the ribbon at 400 sticks out over its top edge.
GameObject* Clear() {
  GameObject* root = GameObject::Create("PopupGameClearNew");
  auto* popup = root->AddComponent<PopupGameClearNew>();
  GameObject* panel = Panel(root, 540, 760, 30);
  popup->panelBack = platform::RectOf(panel);
  platform::Text* level = nullptr;
  Title(root, 480, 400, "", &level);
  popup->tmpTextLevel = level;
  for (int i = 0; i < 3; ++i) {
    const float x = -150.0f + 150.0f * static_cast<float>(i);
    GameObject* place =
        Box("StarPlace" + std::to_string(i), root, 120, 120, x, i == 1 ? 290.0f : 270.0f);
    Picture(place, "UI/StarEmpty");
    GameObject* star = Box("Star", place, 120, 120, 0, 0);
    Picture(star, "UI/Star");
    // The won star is a child of its empty place and has the same size, so showing it covers the
    // empty one. ObjsStar is filled from left to right.
    star->SetActive(false);
    popup->ObjsStar.emplace_back(star);
  }
  Label(Box("TextScoreTitle", root, 400, 50, 0, 190), 30, "POPUP_CLEAR_SCORE", TEXT_COLOR);
  popup->tmpTextScore = Label(Box("TextScore", root, 400, 70, 0, 140), 54, "", TITLE_COLOR);
  GameObject* row = Box("StepSaleRow", root, 500, 150, 0, -240);
  Picture(row, "UI/BoosterSlot");
  popup->packageBehavior = row;
  platform::Ref<PopupGameClearNew> self(popup);
  GameObject* next = ButtonBox("ButtonNext", root, 260, 96, 0, 30, "UI/Button", [self] {
    if (self) self->OnEventOK();
  });
  Label(Box("TextNext", next, 240, 80, 0, 0), 38, "POPUP_CLEAR_NEXT");
  GameObject* nextAd = ButtonBox("ButtonNextByAD", root, 320, 90, 0, -70, "UI/ButtonPlum", [self] {
    if (self) self->OnPressNextByAD();
  });
  Picture(Box("IconAd", nextAd, 56, 56, -120, 0), "UI/AdPlay");
  Label(Box("TextNextAd", nextAd, 220, 70, 20, 0), 28, "POPUP_CLEAR_NEXT_AD");
  popup->DefaultTweeningButtons.emplace_back(next);
  popup->DefaultTweeningButtons.emplace_back(nextAd);
  popup->CloseTweeningButtons.emplace_back(CloseButton(root, popup, 240, 380));
  return root;
}

GameObject* BonusBox() {
  GameObject* root = GameObject::Create("PopupBonusLevelClearReward");
  auto* popup = root->AddComponent<PopupBonusLevelClearReward>();
  GameObject* panel = Panel(root, 620, 560);
  Title(panel, 500, 260, "POPUP_BONUSBOX_TITLE");
  Label(Box("TextDesc", panel, 540, 60, 0, 150), 30, "POPUP_BONUSBOX_DESC", TEXT_COLOR);
  GameObject* boxes = Box("Boxes", panel, 560, 200, 0, 10);
  platform::Ref<PopupBonusLevelClearReward> self(popup);
  for (int i = 0; i < PopupBonusLevelClearReward::BOX_COUNT; ++i) {
    const float x = -180.0f + 180.0f * static_cast<float>(i);
    // The box's name is its index as text, because OnOpenRewardBox parses the name to learn which
    // box was pressed. With another name a press does nothing.
    GameObject* box = Box(std::to_string(i), boxes, 150, 150, x, 0);
    Picture(box, "UI/RewardBox");
    platform::Ref<GameObject> boxRef(box);
    box->AddComponent<platform::Button>()->onClick.AddListener([self, boxRef] {
      if (self && boxRef) self->OnOpenRewardBox(boxRef.Get());
    });
    // A sibling of the box and not its child, so it can show while the opened box is inactive. The
    // animation and the price label are pushed in index order because the popup looks both up by
    // box index; its Start hides them.
    GameObject* open = Box("OpenAnimation" + std::to_string(i), boxes, 180, 180, x, 0);
    Picture(open, "UI/Sparkle");
    popup->ObjRewardBoxOpenAnimation.emplace_back(open);
    GameObject* badge = Box("PriceBadge" + std::to_string(i), boxes, 110, 50, x, -100);
    Picture(badge, "UI/BoosterBadge");
    Picture(Box("Coin", badge, 36, 36, -30, 0), "UI/Coin");
    // The label has to be a direct child of the badge: the popup reaches the badge as the label's
    // parent.
    popup->tmpTextPriceCoin.emplace_back(Label(Box("TextPrice", badge, 60, 44, 18, 0), 28, ""));
  }
  // A hidden marker beside the boxes. Rewards are created under its parent and take the opened
  // box's local position, which fits only while marker and boxes share that parent.
  GameObject* base = Box("RewardItem", boxes, 110, 110, 0, 0);
  base->SetActive(false);
  popup->ObjBaseRewardItem = base;
  GameObject* close = ButtonBox("ButtonClose", panel, 240, 90, 0, -210, "UI/Button", [self] {
    if (self) self->OnEventClose();
  });
  Label(Box("TextClose", close, 220, 80, 0, 0), 34, "Common_OK");
  popup->ObjCloseButton = close;
  return root;
}

// The picture sits on the root and the count in a child, because OpenRoutine looks for an Image on
// the instance itself and a Text among its children. It replaces the coin sprite.
GameObject* RewardItem() {
  GameObject* root = GameObject::Create("BonusBoxRewardItem");
  platform::RectOf(root)->sizeDelta = {110, 110};
  Picture(root, "UI/Coin")->raycastTarget = false;
  Label(Box("TextCount", root, 120, 44, 0, -62), 30, "", TITLE_COLOR);
  return root;
}

// One goal with its count and a tick. The tick is centred on the picture's lower right corner:
// half of 60 from (0, 20) gives (30, -10).
GameObject* GoalWidget() {
  GameObject* root = GameObject::Create("CollectBlockByGameOver");
  platform::RectOf(root)->sizeDelta = {120, 140};
  auto* widget = root->AddComponent<CollectBlockByGameOver>();
  widget->ImageTarget = Picture(Box("ImageTarget", root, 60, 60, 0, 20), "");
  GameObject* check = Box("Check", root, 48, 48, 30, -10);
  Picture(check, "UI/Check");
  widget->ObjCheck = check;
  widget->TextCount = Label(Box("TextCount", root, 120, 40, 0, -50), 28, "", TEXT_COLOR);
  return root;
}

// Returns a builder instead of building at once, so one layout can serve several template names.
// The name is captured by value because the builder runs later, when the caller's string may be
// gone.
template <typename Kind>
platform::TemplateBuilder GameOver(const std::string& name) {
  return [name] {
    GameObject* root = GameObject::Create(name);
    auto* popup = root->AddComponent<Kind>();
    popup->ShowOpenCloseTweenEffect = false;
    GameObject* view = Box("MainView", root, PopupManager::LayerWidth(), 720, 0, 0);
    popup->ObjectMainView = view;
    GameObject* panel = WideBackground(view, "UI/Panel", 720);
    popup->BGRectTransform = platform::RectOf(panel);
    Title(panel, 500, 330, "POPUP_GAMEOVER_TITLE");
    Label(Box("TextDesc", panel, 540, 60, 0, 220), 30, "POPUP_GAMEOVER_DESC", TEXT_COLOR);
    popup->TargetList = GoalRow(panel, 540, 150, 110);
    platform::Ref<Kind> self(popup);
    GameObject* coin = ButtonBox("ButtonCoin", panel, 400, 96, 0, -30, "UI/Button", [self] {
      if (self) self->OnEventOK();
    });
    Picture(Box("IconMoves", coin, 64, 64, -150, 0), "UI/MovesPlus");
    Label(Box("TextMoves", coin, 200, 70, -20, 0), 30, "POPUP_GAMEOVER_MOVES10");
    Picture(Box("Coin", coin, 44, 44, 90, 0), "UI/Coin");
    popup->tmpTextCostValue = Label(Box("TextCost", coin, 80, 70, 145, 0), 34, "");
    popup->ObjNormalButton = coin;
    GameObject* ad = ButtonBox("ButtonAD", panel, 400, 96, 0, -140, "UI/ButtonPlum", [self] {
      if (self) self->OnPressAD();
    });
    Picture(Box("IconAd", ad, 60, 60, -150, 0), "UI/AdPlay");
    Label(Box("TextAd", ad, 280, 70, 30, 0), 32, "POPUP_GAMEOVER_MOVES3_AD");
    popup->ObjButtonAD = ad;
    GameObject* pack = ButtonBox("ButtonPackage", panel, 400, 96, 0, -250, "UI/Button", [self] {
      if (self) self->OnPressBuyPackage();
    });
    Label(Box("TextPack", pack, 260, 70, -55, 0), 24, "POPUP_GAMEOVER_PACKAGE");
    popup->tmpPackageCostText = Label(Box("TextPrice", pack, 110, 70, 130, 0), 30, "");
    GameObject* cancel = CloseButton(panel, popup, -80, -14);
    platform::RectTransform* crt = platform::RectOf(cancel);
    // Moves the anchor to the panel's top right corner, so the offset (-80, -14) counts from there
    // and the button follows that corner when the panel's width changes. On a panel 720 by 720 it
    // lands at (360 - 80, 360 - 14) = (280, 346) from the centre.
    crt->anchorMin = crt->anchorMax = {1.0f, 1.0f};
    popup->ObjCancelButton = cancel;
    popup->PosButtonCancel = platform::RectOf(cancel);
    return root;
  };
}

// Built on the general PopupCommonInfo, which gets the title, message and button labels with the
// purchase texts as their starting values.
GameObject* PurchaseFailed() {
  GameObject* root = GameObject::Create("PopupInAppPurchaseFailed");
  auto* popup = root->AddComponent<PopupCommonInfo>();
  GameObject* panel = Panel(root, 560, 400);
  popup->tmpTextTitle = Label(Box("TextTitle", panel, 500, 90, 0, 140), 42,
                              "POPUP_PURCHASE_FAILED_TITLE", TITLE_COLOR);
  platform::Text* message = Label(Box("TextMessage", panel, 480, 160, 0, 10), 30,
                                  "POPUP_PURCHASE_FAILED_DESC", TEXT_COLOR);
  message->horizontalOverflow = platform::HorizontalWrapMode::Wrap;
  popup->tmpTextMessage = message;
  platform::Ref<PopupCommonInfo> self(popup);
  GameObject* ok = ButtonBox("ButtonOK", panel, 240, 90, 0, -130, "UI/Button", [self] {
    if (self) self->OnEventOK();
  });
  popup->tmpTextButton = Label(Box("TextButton", ok, 220, 80, 0, 0), 34, "Common_OK");
  CloseButton(panel, popup, 250, 170);
  return root;
}

}  // namespace

// The names are lookup keys, so a renamed template has to be renamed where it is used;
// BonusBoxRewardItem, for one, is the default of the bonus popup's rewardItemTemplate.
void LevelFlowTemplates::RegisterMissing() {
  RegisterIfMissing("PopupGameStart", LevelStart);
  RegisterIfMissing("PopupGameMessageStart", StartBanner);
  RegisterIfMissing("CollectBlockOnlyIcon", GoalIcon);
  RegisterIfMissing("PopupGameQuit", Quit);
  RegisterIfMissing("PopupLiteTutorial", Tutorial);
  RegisterIfMissing("PopupGameClearNew", Clear);
  // The two star effects take no raycasts, so they do not block buttons beneath them. The idle one
  // is smaller and half transparent.
  RegisterIfMissing("EffectStarWon", [] {
    GameObject* go = GameObject::Create("EffectStarWon");
    platform::RectOf(go)->sizeDelta = {200, 200};
    Picture(go, "UI/Sparkle")->raycastTarget = false;
    return go;
  });
  RegisterIfMissing("EffectStarIdle", [] {
    GameObject* go = GameObject::Create("EffectStarIdle");
    platform::RectOf(go)->sizeDelta = {150, 150};
    auto* image = Picture(go, "UI/Sparkle");
    image->raycastTarget = false;
    image->color.a = 0.5f;
    return go;
  });
  RegisterIfMissing("PopupBonusLevelClearReward", BonusBox);
  RegisterIfMissing("BonusBoxRewardItem", RewardItem);
  RegisterIfMissing("CollectBlockByGameOver", GoalWidget);
  // GameOver is called here and returns the builder, whereas the entries above pass a build
  // function. Both names get the same layout and popup class.
  RegisterIfMissing("PopupGameOver", GameOver<PopupGameOver>("PopupGameOver"));
  RegisterIfMissing("PopupGameOverCollectInfo",
                    GameOver<PopupGameOver>("PopupGameOverCollectInfo"));
  RegisterIfMissing("PopupInAppPurchaseFailed", PurchaseFailed);
}

}  // namespace plumvale
