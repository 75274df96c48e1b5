#include "app/popup_preview.h"

#include "platform/routine/routine.h"
#include "platform/runtime/component.h"
#include "platform/runtime/game_object.h"
#include "services/crosspromo/cross_promotion_manager.h"
#include "ui/localisation/localizing_string_manager.h"
#include "ui/popup_manager.h"
#include "ui/popups/popup_reward_items.h"
#include "ui/popups/popup_setting.h"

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

// The popups with layouts of their own, filled as their callers fill them.
class OwnPopupPreview : public platform::Component {
 public:
  std::string kind;

 protected:
  void Start() override {
    if (kind == "appquit") {
      // The quit popup shows the promotion once its picture is in (at most 3 s).
      CrossPromotionManager::Instance().Initialize(this);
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
    for (int i = 0; i < 30 && !CrossPromotionManager::Instance().CM_LargeBanner; ++i)
      co_await platform::Seconds(0.1f);
    PopupManager::Instance().Open(PopupType::PopupAppQuitCrossPromotion);
  }
};

}  // namespace

bool OpenPopupPreview(const std::string& kind) {
  for (const PreviewTexts& p : PREVIEWS)
    if (kind == p.kind) {
      platform::GameObject::Create("PopupPreview")->AddComponent<PopupPreview>()->texts = p;
      return true;
    }
  if (kind == "reward" || kind == "settings" || kind == "appquit") {
    platform::GameObject::Create("PopupPreview")->AddComponent<OwnPopupPreview>()->kind = kind;
    return true;
  }
  return false;
}

}  // namespace plumvale::app
