#include "ui/popups/popup_no_ads.h"

#include "core/analytics/app_event_manager.h"
#include "core/sound/sound_sfx.h"
#include "platform/runtime/templates.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/localisation/localizing_string_manager.h"
#include "ui/localisation/localizing_text.h"

namespace plumvale {

void PopupNoAds::Start() {
  Popup::Start();
  AppEventManager::Instance().SendAppEventPurchaseFunnelPopupShown(
      app_event::PurchaseTypeOfPopup::NoAds);
}

void PopupNoAds::OnPressPurchase() {
  SoundSFX::Play(SFXIndex::ButtonClick);
  if (!_noAdsPurchaseHandler) return;
  platform::Ref<PopupNoAds> self(this);
  _noAdsPurchaseHandler->StartPurchase(
      app_event::PurchaseTypeOfPopup::NoAds,
      [self] {
        if (self) self->OnSucceeded();
      },
      [self] {
        if (self) self->OnFailed();
      });
}

void PopupNoAds::OnSucceeded() { OnEventClose(); }
void PopupNoAds::OnFailed() { OnEventClose(); }

void PopupNoAds::OnEventClose() {
  Popup::OnEventClose();
  if (_noAdsPurchaseHandler) _noAdsPurchaseHandler->OnPopupClosed();
}

namespace {
constexpr platform::Color TITLE_COLOR{0.36f, 0.15f, 0.42f, 1.0f};
constexpr platform::Color MESSAGE_COLOR{0.27f, 0.2f, 0.3f, 1.0f};

platform::GameObject* Box(const std::string& name, platform::GameObject* parent, float w, float h,
                          float x, float y) {
  platform::GameObject* go = platform::GameObject::Create(name, parent);
  platform::RectTransform* rt = platform::RectOf(go);
  rt->sizeDelta = {w, h};
  rt->SetAnchoredPosition({x, y});
  return go;
}

platform::Text* Label(platform::GameObject* go, int size, const std::string& key) {
  auto* text = go->AddComponent<platform::Text>();
  text->fontSize = size;
  text->alignment = platform::TextAnchor::MiddleCenter;
  text->font = LocalizingStringManager::Instance().tmpFontDefault;
  if (!key.empty()) go->AddComponent<LocalizingText>()->StringKey = key;
  return text;
}
}  // namespace

void PopupNoAds::RegisterTemplate() {
  if (platform::Templates::Has("PopupNoAds")) return;
  platform::Templates::Register("PopupNoAds", [] {
    platform::GameObject* root = platform::GameObject::Create("PopupNoAds");
    auto* popup = root->AddComponent<PopupNoAds>();
    auto* handler = root->AddComponent<NoAdsPurchaseHandler>();
    popup->_noAdsPurchaseHandler = handler;
    platform::Ref<PopupNoAds> self(popup);

    platform::GameObject* panel = Box("Panel", root, 600, 640, 0, 0);
    panel->AddComponent<platform::Image>()->SetSprite("UI/Panel");
    Label(Box("TextTitle", panel, 540, 96, 0, 250), 44, "NoAds_Title")->color = TITLE_COLOR;
    platform::GameObject* art = Box("ImageNoAds", panel, 220, 220, 0, 90);
    auto* image = art->AddComponent<platform::Image>();
    image->SetSprite("UI/NoAds");
    image->raycastTarget = false;
    popup->tweeningObjects.push_back({art, 0.25f, 0.26f});
    platform::Text* message =
        Label(Box("TextMessage", panel, 520, 110, 0, -80), 30, "NoAds_Message");
    message->color = MESSAGE_COLOR;
    message->horizontalOverflow = platform::HorizontalWrapMode::Wrap;

    platform::GameObject* buy = Box("ButtonBuy", panel, 300, 96, 0, -230);
    buy->AddComponent<platform::Image>()->SetSprite("UI/Button");
    buy->AddComponent<platform::Button>()->onClick.AddListener([self] {
      if (self) self->OnPressPurchase();
    });
    handler->_priceLabelText = Label(Box("TextPrice", buy, 280, 84, 0, 0), 38, "");
    handler->_buyButton = buy;
    popup->DefaultTweeningButtons.emplace_back(buy);
    // Shown instead of the buy button once no-ads is on: the offer has nothing left to sell.
    platform::GameObject* disabled = Box("ButtonBuyDisabled", panel, 300, 96, 0, -230);
    auto* grey = disabled->AddComponent<platform::Image>();
    grey->SetSprite("UI/Button");
    grey->color = {0.6f, 0.6f, 0.6f, 1.0f};
    Label(Box("TextOwned", disabled, 280, 84, 0, 0), 34, "NoAds_Owned");
    disabled->SetActive(false);
    handler->_disabledBuyButton = disabled;

    platform::GameObject* close = Box("ButtonClose", panel, 70, 70, 270, 290);
    close->AddComponent<platform::Image>()->SetSprite("UI/ButtonClose");
    close->AddComponent<platform::Button>()->onClick.AddListener([self] {
      if (self) self->OnEventClose();
    });
    popup->CloseTweeningButtons.emplace_back(close);
    return root;
  });
}

}  // namespace plumvale
