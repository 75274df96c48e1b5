/*
 * Builds a plain connection-lost popup in code, with fixed English text, and registers it if its
 * name is still free. Box makes and places each part, Label adds text to a part, and Notice joins
 * them into a builder that fills the text fields of the popup component.
 */
#include "boosters/booster_popup_stand_ins.h"

#include <string>

#include "platform/runtime/game_object.h"
#include "platform/runtime/templates.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/localisation/localizing_string_manager.h"
#include "ui/popups/shop_templates.h"

namespace plumvale {

namespace {
platform::GameObject* Box(const char* name, platform::GameObject* parent, float w, float h, float x,
                          float y) {
  platform::GameObject* go = platform::GameObject::Create(name, parent);
  platform::RectTransform* rt = platform::RectOf(go);
  rt->sizeDelta = {w, h};
  rt->SetAnchoredPosition({x, y});
  return go;
}

// Wrapping keeps a long message inside the width of its box; the font comes from the localisation
// manager.
platform::Text* Label(platform::GameObject* go, int size, const std::string& text) {
  auto* label = go->AddComponent<platform::Text>();
  label->fontSize = size;
  label->alignment = platform::TextAnchor::MiddleCenter;
  label->font = LocalizingStringManager::Instance().tmpFontDefault;
  label->horizontalOverflow = platform::HorizontalWrapMode::Wrap;
  label->color = {0.27f, 0.2f, 0.3f, 1.0f};
  label->text = text;
  return label;
}

// Kind must offer the three text fields and OnEventOK used below. The strings are copied into the
// builder, which outlives this call.
template <typename Kind>
platform::TemplateBuilder Notice(const std::string& name, const std::string& title,
                                 const std::string& message) {
  return [name, title, message] {
    platform::GameObject* root = platform::GameObject::Create(name);
    auto* popup = root->AddComponent<Kind>();
    platform::GameObject* panel = Box("Panel", root, 600, 420, 0, 0);
    panel->AddComponent<platform::Image>()->SetSprite("UI/Panel");
    // With centred pivots the parts do not overlap: the title covers 105 to 195, the message -80
    // to 100 and the button -183 to -97, within the panel's -210 to 210.
    popup->tmpTextTitle =
        platform::Ref<platform::Text>(Label(Box("TextTitle", panel, 540, 90, 0, 150), 42, title));
    popup->tmpTextMessage = platform::Ref<platform::Text>(
        Label(Box("TextMessage", panel, 520, 180, 0, 10), 30, message));
    platform::Ref<Kind> self(popup);
    platform::GameObject* ok = Box("ButtonOK", panel, 260, 86, 0, -140);
    ok->AddComponent<platform::Image>()->SetSprite("UI/Button");
    ok->AddComponent<platform::Button>()->onClick.AddListener([self] {
      if (self) self->OnEventOK();
    });
    popup->tmpTextButton =
        platform::Ref<platform::Text>(Label(Box("TextButton", ok, 240, 80, 0, 0), 34, "OK"));
    // Label paints its text dark, so the button's caption is turned white afterwards.
    popup->tmpTextButton->color = {1.0f, 1.0f, 1.0f, 1.0f};
    return root;
  };
}

void RegisterIfMissing(const std::string& name, platform::TemplateBuilder builder) {
  if (!platform::Templates::Has(name)) platform::Templates::Register(name, std::move(builder));
}
}  // namespace

void BoosterPopupStandIns::RegisterMissing() {
  ShopTemplates::RegisterMissing();
  // BoosterNoticeTemplates uses the same template name; whichever registers first supplies the
  // popup.
  RegisterIfMissing("PopupConnectionLost",
                    Notice<PopupCommonInfo>("PopupConnectionLost", "No connection",
                                            "Connect to the network to get more boosters."));
}

}  // namespace plumvale
