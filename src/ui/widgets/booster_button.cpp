/*
 * Hooks itself to the button on its object, then turns a press into a page change or a message,
 * with `value` as the page name or the message.
 */
#include "ui/widgets/booster_button.h"

#include "platform/runtime/game_object.h"
#include "platform/runtime/object.h"
#include "platform/ui/button.h"
#include "ui/widgets/ui_server.h"

namespace plumvale {

void BoosterButton::Awake() {
  if (auto* button = GetComponent<platform::Button>()) {
    // The listener checks this Ref at press time, since the button may outlive the component.
    platform::Ref<BoosterButton> self(this);
    button->onClick.AddListener([self] {
      if (self) self->OnClick();
    });
  }
}

void BoosterButton::OnClick() {
  if (type == BoosterButtonType::Message) GetGameObject()->SendMessage(value);
  if (type == BoosterButtonType::Page && UIServer::main != nullptr) UIServer::main->ShowPage(value);
}

}  // namespace plumvale
