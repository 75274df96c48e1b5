/*
 * Offers the no-ads purchase and leaves the buying itself to a NoAdsPurchaseHandler on the same
 * root object. RegisterTemplate must run before the popup can be instantiated by name; its builder
 * creates the layout and wires the popup, the handler and the buttons together. A press starts the
 * purchase, and success and failure both close the popup, which in turn tells the handler.
 */
#include "ui/popups/popup_no_ads.h"

#include "core/analytics/app_event_manager.h"
#include "core/sound/sound_sfx.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/templates.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/widgets/ui_layout.h"

namespace plumvale {

void PopupNoAds::Start() {
  Popup::Start();
  AppEventManager::Instance().SendAppEventPurchaseFunnelPopupShown(
      app_event::PurchaseTypeOfPopup::NoAds);
}

void PopupNoAds::OnPressPurchase() {
  SoundSFX::Play(SFXIndex::ButtonClick);
  // Without a handler a press only makes the click sound.
  if (!_noAdsPurchaseHandler) return;
  // The purchase may finish after the popup is gone, so both callbacks check this Ref before
  // calling back.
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

// Reached by the player's own close as well as by both purchase outcomes, so the handler hears of
// the closing in each case, after the base close has run.
void PopupNoAds::OnEventClose() {
  Popup::OnEventClose();
  if (_noAdsPurchaseHandler) _noAdsPurchaseHandler->OnPopupClosed();
}

void PopupNoAds::RegisterTemplate() {
  using namespace ui_layout;
  // Makes repeated calls harmless: a name that is already registered keeps its builder.
  if (platform::Templates::Has("PopupNoAds")) return;
  platform::Templates::Register("PopupNoAds", [] {
    platform::GameObject* root = platform::GameObject::Create("PopupNoAds");
    auto* popup = root->AddComponent<PopupNoAds>();
    auto* handler = root->AddComponent<NoAdsPurchaseHandler>();
    // The handler is linked before the buttons exist, so OnPressPurchase finds it from the first
    // press.
    popup->_noAdsPurchaseHandler = handler;
    platform::Ref<PopupNoAds> self(popup);

    platform::GameObject* panel = Box("Panel", root, 600, 640, 0, 0);
    Picture(panel, "UI/Panel");
    Label(Box("TextTitle", panel, 540, 96, 0, 250), 44, "NoAds_Title", TITLE_COLOR);
    platform::GameObject* art = Box("ImageNoAds", panel, 220, 220, 0, 90);
    Picture(art, "UI/NoAds", false);
    popup->tweeningObjects.push_back({art, 0.25f, 0.26f});
    platform::Text* message =
        Label(Box("TextMessage", panel, 520, 110, 0, -80), 30, "NoAds_Message", TEXT_COLOR);
    message->horizontalOverflow = platform::HorizontalWrapMode::Wrap;

    platform::GameObject* buy =
        ButtonBox("ButtonBuy", panel, 300, 96, 0, -230, "UI/Button", [self] {
          if (self) self->OnPressPurchase();
        });
    // Created without a text key, because the handler holds this label to show the price.
    handler->_priceLabelText = Label(Box("TextPrice", buy, 280, 84, 0, 0), 38);
    handler->_buyButton = buy;
    popup->DefaultTweeningButtons.emplace_back(buy);
    // Shown instead of the buy button once no-ads is on: the offer has nothing left to sell.
    platform::GameObject* disabled = Box("ButtonBuyDisabled", panel, 300, 96, 0, -230);
    Picture(disabled, "UI/Button")->color = {0.6f, 0.6f, 0.6f, 1.0f};
    Label(Box("TextOwned", disabled, 280, 84, 0, 0), 34, "NoAds_Owned");
    // Has the same size and place as the buy button, so it starts hidden and only one of the two
    // should show at a time; the handler gets both.
    disabled->SetActive(false);
    handler->_disabledBuyButton = disabled;

    popup->CloseTweeningButtons.emplace_back(CloseButton(panel, popup, 270, 290));
    return root;
  });
}

}  // namespace plumvale
