/*
 * Adds the shared frame to a popup, fills in its title and description and sets up the close
 * button before the opening animation starts. Without a frame template the description and
 * animation still go ahead.
 */
#include "ui/popup_combination.h"

#include "platform/runtime/templates.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "ui/localisation/localizing_string_manager.h"
#include "ui/popup_manager.h"

namespace plumvale {

namespace {
// A key wins over the literal, and with both empty the label keeps its own text.
void FillLabel(platform::Text* label, const std::string& key, const std::string& literal) {
  if (label == nullptr) return;
  if (!key.empty())
    LocalizingStringManager::Instance().SetLangValue(label, key);
  else if (!literal.empty())
    label->text = literal;
}
}  // namespace

void PopupCombination::Awake() {
  Popup::Awake();
  GetGameObject()->SetActive(true);
}

void PopupCombination::Start() {
  PopupManager& popups = PopupManager::Instance();
  if (platform::Templates::Has(popups.TemplateCombinationBG)) {
    platform::GameObject* frame =
        platform::Instantiate(popups.TemplateCombinationBG, &GetTransform());
    if (frame != nullptr) {
      frame->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
      frame->GetTransform().SetAsFirstSibling();
      if (auto* button = frame->GetComponentInChildren<platform::Button>(true)) {
        if (showCloseButton) {
          platform::Ref<PopupCombination> self(this);
          button->onClick.AddListener([self] {
            if (self) self->OnEventClose();
          });
          // The two delays as they stand now: a destroyable popup computes them only below.
          const float delay =
              tweeningMaxDelay + totalListDelay + 0.1f + (ShowOpenCloseTweenEffect ? 0.2f : 0.0f);
          platform::Transform& t = button->GetTransform();
          const platform::Vec3 rest = t.LocalScale();
          // Zeroed only after rest is read, so the button can grow back to its own size.
          t.SetLocalScale({0.0f, 0.0f, 0.0f});
          platform::Tweens::Scale(t, rest, 0.3f).SetEase(platform::Ease::OutBack).SetDelay(delay);
        } else {
          button->GetGameObject()->SetActive(false);
          // With no close button to tap, closing by the back event is switched off as well.
          popups.DisableBackCloseEvent();
        }
      }
      FillLabel(frame->GetComponentInChildren<platform::Text>(true), keyTextTitle, strTitle);
    }
  }
  FillLabel(tmpTextDesc.Get(), keyTextDesc, strDesc);
  // This override does not call Popup::Start, so it repeats that check; a DontDestroy popup gets
  // its animation from OnEnable.
  if (!DontDestroy) StartPopupTween();
}

}  // namespace plumvale
