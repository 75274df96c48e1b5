/*
 * Registers the connection-lost popup as a builder that makes its objects when the template is
 * used. The shop layouts are registered first, and a name that is already taken keeps its builder.
 */
#include "boosters/booster_notice_templates.h"

#include <string>

#include "platform/runtime/game_object.h"
#include "platform/runtime/templates.h"
#include "platform/ui/text.h"
#include "ui/popups/shop_templates.h"
#include "ui/widgets/ui_layout.h"

namespace plumvale {

namespace {
using namespace ui_layout;

template <typename Kind>
platform::TemplateBuilder Notice(const std::string& name, const std::string& titleKey,
                                 const std::string& messageKey) {
  // The strings are captured by value because the builder runs after this function has returned,
  // when its reference parameters may be gone.
  return [name, titleKey, messageKey] {
    platform::GameObject* root = platform::GameObject::Create(name);
    auto* popup = root->AddComponent<Kind>();
    platform::GameObject* panel = Box("Panel", root, 600, 420, 0, 0);
    Picture(panel, "UI/Panel");
    popup->tmpTextTitle = platform::Ref<platform::Text>(
        Label(Box("TextTitle", panel, 540, 90, 0, 150), 42, titleKey, TEXT_COLOR));
    popup->tmpTextMessage = platform::Ref<platform::Text>(
        Label(Box("TextMessage", panel, 520, 180, 0, 10), 30, messageKey, TEXT_COLOR));
    // The handler keeps a Ref and tests it, so a click after the popup is destroyed does nothing.
    platform::Ref<Kind> self(popup);
    platform::GameObject* ok = ButtonBox("ButtonOK", panel, 260, 86, 0, -140, "UI/Button", [self] {
      if (self) self->OnEventOK();
    });
    popup->tmpTextButton =
        platform::Ref<platform::Text>(Label(Box("TextButton", ok, 240, 80, 0, 0), 34, "Common_OK"));
    return root;
  };
}

// Repeated calls keep the first builder, so a layout registered under the name earlier takes
// precedence.
void RegisterIfMissing(const std::string& name, platform::TemplateBuilder builder) {
  if (!platform::Templates::Has(name)) platform::Templates::Register(name, std::move(builder));
}
}  // namespace

void BoosterNoticeTemplates::RegisterMissing() {
  ShopTemplates::RegisterMissing();
  RegisterIfMissing("PopupConnectionLost",
                    Notice<PopupCommonInfo>("PopupConnectionLost", "Common_ConnectionLost_Title",
                                            "Common_ConnectionLost_Message"));
}

}  // namespace plumvale
