/*
 * Turns a preview name into an open popup. OpenPopupPreview searches the short-name tables, then
 * the popup type names, and puts a component carrying the match on a new game object. The popup
 * opens in that component's Start, which reads the field assigned right after AddComponent. A new
 * short name in one of the tables is also listed by PopupPreviewNames.
 */
#include "app/popup_preview.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "platform/routine/routine.h"
#include "platform/runtime/component.h"
#include "platform/runtime/game_object.h"
#include "services/crosspromo/cross_promotion_manager.h"
#include "ui/localisation/localizing_string_manager.h"
#include "ui/popup_manager.h"
#include "ui/popups/level_flow_templates.h"
#include "ui/popups/popup_game_clear_new.h"
#include "ui/popups/popup_game_quit.h"
#include "ui/popups/popup_game_start.h"
#include "ui/popups/popup_in_game_item_store.h"
#include "ui/popups/popup_reward_items.h"
#include "ui/popups/popup_setting.h"

namespace plumvale::app {

namespace {

// A null title marks a popup with its own layout; its message is then never read.
struct PreviewTexts {
  const char* kind;
  PopupType type;
  const char* title;
  const char* message;
};

constexpr PreviewTexts PREVIEWS[] = {
    {"quit", PopupType::PopupCommonYesNo, "Popup_QuitTitle", "Popup_QuitMessage"},
    {"info", PopupType::PopupCommonInfo, "Common_ConnectionLost_Title",
     "Common_ConnectionLost_Message"},
    {"noads", PopupType::PopupNoAds, nullptr, nullptr},
};

class PopupPreview : public platform::Component {
 public:
  // Has to be assigned before Start runs, since a default value has a null title and would take
  // the own-layout branch.
  PreviewTexts texts{};

 protected:
  void Start() override {
    if (texts.title == nullptr) {  // a popup with a layout of its own
      PopupManager::Instance().Open(texts.type, {.enableBlocking = true});
      return;
    }
    // The table holds localisation keys, not wording, so both are looked up here before the popup
    // gets them.
    LocalizingStringManager& strings = LocalizingStringManager::Instance();
    PopupManager::Instance().OpenCommonPopup(texts.type, strings.GetLangValue(texts.title),
                                             strings.GetLangValue(texts.message));
  }
};

// The coin shop and the level-flow popups by their short names.
struct TypePreview {
  const char* kind;
  PopupType type;
};

constexpr TypePreview TYPE_PREVIEWS[] = {
    {"coins", PopupType::PopupShopCoin},
    {"level-start", PopupType::PopupGameStart},
    {"level-quit", PopupType::PopupGameQuit},
    {"tutorial", PopupType::PopupLiteTutorial},
    {"level-clear", PopupType::PopupGameClearNew},
    {"bonus-box", PopupType::PopupBonusLevelClearReward},
    {"game-over", PopupType::PopupGameOver},
    {"purchase-failed", PopupType::PopupInAppPurchaseFailed},
};

// Any popup by its type, opened and filled as its openers fill it.
class PopupTypePreview : public platform::Component {
 public:
  PopupType type = PopupType::PopupNone;

 protected:
  void Start() override {
    Popup* popup = PopupManager::Instance().Open(type, {.enableBlocking = true});
    // Each cast gives null for a popup of another class, and also when Open returned null, so a
    // fill runs only on a popup of its own class.
    if (auto* store = dynamic_cast<PopupInGameItemStore*>(popup))
      store->SetPopup(BoosterType::Hammer, false);
    if (auto* start = dynamic_cast<PopupGameStart*>(popup)) start->SetPopupLevelStart(1);
    if (auto* clear = dynamic_cast<PopupGameClearNew*>(popup))
      clear->SetPopupLevelSuccess(42380, 1, 3);
    if (auto* tutorial = dynamic_cast<PopupLiteTutorial*>(popup)) tutorial->SetData(0);
  }
};

// The popups with layouts of their own, filled as their callers fill them.
constexpr std::string_view OWN_PREVIEWS[] = {"reward", "settings", "appquit"};

class OwnPopupPreview : public platform::Component {
 public:
  // One of OWN_PREVIEWS; with another value Start opens nothing.
  std::string kind;

 protected:
  void Start() override {
    if (kind == "appquit") {
      // The quit popup shows the promotion once its picture is in (at most 3 s).
      CrossPromotionManager::Instance().Initialize(this);
      // The wait runs as a routine so that Start does not block the frame; the popup is opened
      // there, hence the return.
      StartRoutine(OpenWhenPromoted());
      return;
    }
    PopupManager& popups = PopupManager::Instance();
    if (kind == "reward") {
      auto* reward = dynamic_cast<PopupRewardItems*>(popups.Open(PopupType::PopupRewardItems));
      if (reward != nullptr) reward->SetData(ServerItemIndex::Coin, 3, true);
    } else if (kind == "settings") {
      auto* setting = dynamic_cast<PopupSetting*>(popups.Open(PopupType::PopupSetting));
      if (setting != nullptr) setting->SetPopup(UIOptionButton::OptionMenuType::Lobby);
    }
  }

 private:
  platform::Routine OpenWhenPromoted() {
    // 30 rounds of 0.1 s give the 3 s limit. A banner that is already in skips the wait, and when
    // none arrives the popup opens all the same.
    for (int i = 0; i < 30 && !CrossPromotionManager::Instance().CM_LargeBanner; ++i)
      co_await platform::Seconds(0.1f);
    PopupManager::Instance().Open(PopupType::PopupAppQuitCrossPromotion);
  }
};

}  // namespace

std::string PopupPreviewNames() {
  std::string names;
  // The separator goes in front of every name but the first, so the list has none at its end:
  // "quit", then "quit, info".
  const auto add = [&names](std::string_view name) {
    if (!names.empty()) names += ", ";
    names += name;
  };
  for (const PreviewTexts& p : PREVIEWS) add(p.kind);
  for (const TypePreview& p : TYPE_PREVIEWS) add(p.kind);
  for (std::string_view name : OWN_PREVIEWS) add(name);
  return names;
}

bool OpenPopupPreview(const std::string& kind) {
  // Runs before a preview component is created, so the registration is done by the time a Start
  // opens its popup.
  LevelFlowTemplates::RegisterMissing();
  for (const TypePreview& p : TYPE_PREVIEWS)
    if (kind == p.kind) {
      platform::GameObject::Create("PopupPreview")->AddComponent<PopupTypePreview>()->type = p.type;
      return true;
    }
  for (const PreviewTexts& p : PREVIEWS)
    if (kind == p.kind) {
      platform::GameObject::Create("PopupPreview")->AddComponent<PopupPreview>()->texts = p;
      return true;
    }
  // These names carry no popup type, so the string itself is passed on and Start picks the branch
  // by it.
  if (std::find(std::begin(OWN_PREVIEWS), std::end(OWN_PREVIEWS), kind) != std::end(OWN_PREVIEWS)) {
    platform::GameObject::Create("PopupPreview")->AddComponent<OwnPopupPreview>()->kind = kind;
    return true;
  }
  // Last resort, the full type names: "PopupShopCoin" ends in the same component and type as the
  // short name "coins". The match is exact, including case.
  for (int i = 0; i < static_cast<int>(PopupType::Max); ++i) {
    const auto type = static_cast<PopupType>(i);
    if (kind != PopupTypeName(type)) continue;
    platform::GameObject::Create("PopupPreview")->AddComponent<PopupTypePreview>()->type = type;
    return true;
  }
  return false;
}

}  // namespace plumvale::app
