#include "app/popup_preview.h"

#include "platform/runtime/component.h"
#include "platform/runtime/game_object.h"
#include "ui/localisation/localizing_string_manager.h"
#include "ui/popup_manager.h"
#include "ui/popups/popup_in_game_item_store.h"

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
    {"noads", PopupType::PopupNoAds, nullptr, nullptr},
};

class PopupPreview : public platform::Component {
 public:
  PreviewTexts texts{};

 protected:
  void Start() override {
    if (texts.title == nullptr) {  // a popup with a layout of its own
      PopupManager::Instance().Open(texts.type, true, {}, {}, {}, false, false, false, false, false,
                                    true);
      return;
    }
    LocalizingStringManager& strings = LocalizingStringManager::Instance();
    PopupManager::Instance().OpenCommonPopup(texts.type, strings.GetLangValue(texts.title),
                                             strings.GetLangValue(texts.message), {}, {}, {}, true,
                                             false, true);
  }
};

// Any popup by its type name, opened as its openers open it.
class PopupTypePreview : public platform::Component {
 public:
  PopupType type = PopupType::PopupNone;

 protected:
  void Start() override {
    Popup* popup = PopupManager::Instance().Open(type, true, {}, {}, {}, false, false, false, false,
                                                 false, true);
    if (auto* store = dynamic_cast<PopupInGameItemStore*>(popup))
      store->SetPopup(BoosterType::Hammer, false);
  }
};

}  // namespace

bool OpenPopupPreview(const std::string& kind) {
  for (const PreviewTexts& p : PREVIEWS)
    if (kind == p.kind) {
      platform::GameObject::Create("PopupPreview")->AddComponent<PopupPreview>()->texts = p;
      return true;
    }
  for (int i = 0; i <= static_cast<int>(PopupType::PopupBoosterHalloWeenPack2); ++i) {
    const auto type = static_cast<PopupType>(i);
    if (kind != PopupTypeName(type)) continue;
    platform::GameObject::Create("PopupPreview")->AddComponent<PopupTypePreview>()->type = type;
    return true;
  }
  return false;
}

}  // namespace plumvale::app
