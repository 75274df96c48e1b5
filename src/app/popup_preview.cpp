#include "app/popup_preview.h"

#include "platform/runtime/component.h"
#include "platform/runtime/game_object.h"
#include "ui/localisation/localizing_string_manager.h"
#include "ui/popup_manager.h"
#include "ui/popups/level_flow_templates.h"
#include "ui/popups/popup_game_clear_new.h"
#include "ui/popups/popup_game_quit.h"
#include "ui/popups/popup_game_start.h"

namespace plumvale::app {

namespace {

struct PreviewTexts {
  const char* kind;
  PopupType type;
  const char* title;
  const char* message;
};

constexpr PreviewTexts PREVIEWS[] = {
    {"quit", PopupType::PopupCommonYesNo, "Popup_QuitTitle", "Popup_QuitMessage"},
    {"coins", PopupType::PopupCommonInfo, "Popup_CoinsTitle", "Popup_CoinsMessage"},
    {"info", PopupType::PopupCommonInfo, "Common_ConnectionLost_Title",
     "Common_ConnectionLost_Message"},
};

class PopupPreview : public platform::Component {
 public:
  PreviewTexts texts{};

 protected:
  void Start() override {
    LocalizingStringManager& strings = LocalizingStringManager::Instance();
    PopupManager::Instance().OpenCommonPopup(texts.type, strings.GetLangValue(texts.title),
                                             strings.GetLangValue(texts.message), {}, {}, {}, true,
                                             false, true);
  }
};

// The level-flow popups, filled as the level end fills them.
struct LevelPreview {
  const char* kind;
  PopupType type;
};

constexpr LevelPreview LEVEL_PREVIEWS[] = {
    {"level-start", PopupType::PopupGameStart},
    {"level-quit", PopupType::PopupGameQuit},
    {"tutorial", PopupType::PopupLiteTutorial},
    {"level-clear", PopupType::PopupGameClearNew},
    {"bonus-box", PopupType::PopupBonusLevelClearReward},
    {"game-over", PopupType::PopupGameOver},
    {"purchase-failed", PopupType::PopupInAppPurchaseFailed},
};

class LevelPopupPreview : public platform::Component {
 public:
  PopupType type = PopupType::PopupNone;

 protected:
  void Start() override {
    Popup* popup = PopupManager::Instance().Open(type, true, {}, {}, {}, false, false, false, false,
                                                 false, true);
    if (auto* start = dynamic_cast<PopupGameStart*>(popup)) start->SetPopupLevelStart(1);
    if (auto* clear = dynamic_cast<PopupGameClearNew*>(popup))
      clear->SetPopupLevelSuccess(42380, 1, 3);
    if (auto* tutorial = dynamic_cast<PopupLiteTutorial*>(popup)) tutorial->SetData(0);
  }
};

}  // namespace

bool OpenPopupPreview(const std::string& kind) {
  for (const LevelPreview& p : LEVEL_PREVIEWS)
    if (kind == p.kind) {
      LevelFlowTemplates::RegisterMissing();
      platform::GameObject::Create("PopupPreview")->AddComponent<LevelPopupPreview>()->type =
          p.type;
      return true;
    }
  for (const PreviewTexts& p : PREVIEWS)
    if (kind == p.kind) {
      platform::GameObject::Create("PopupPreview")->AddComponent<PopupPreview>()->texts = p;
      return true;
    }
  return false;
}

}  // namespace plumvale::app
