/*
 * Shows a timed effect and keeps its overlay active while a show is outstanding. Each show raises
 * a count and starts a routine that removes the effect and lowers the count again.
 */
#include "ui/ui_overlay_effect_manager.h"

#include "platform/runtime/game_object.h"
#include "platform/runtime/templates.h"

namespace plumvale {

void UIOverlayEffectManager::Awake() {
  SceneSingleton<UIOverlayEffectManager>::Awake();
  StopAllRoutines();
  showObjCount = 0;
  GetGameObject()->SetActive(false);
}

void UIOverlayEffectManager::ShowEffectRibbonFireworks() {
  ++showObjCount;
  GetGameObject()->SetActive(true);
  platform::Transform* parent = posParent ? &posParent->GetTransform() : &GetTransform();
  platform::Ref<platform::GameObject> effect;
  if (platform::Templates::Has(TemplateEffectRibbonFireworks))
    effect = platform::Instantiate(TemplateEffectRibbonFireworks, parent);
  if (effect) effect->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
  // Started even when no effect was built, so the count raised above is always matched by a
  // decrement.
  StartRoutine(ShowFor(effect));
}

platform::Routine UIOverlayEffectManager::ShowFor(platform::Ref<platform::GameObject> effect) {
  co_await platform::Seconds(3.2f);
  if (effect) platform::Destroy(effect.Get());
  // Shows at 0 and 1 seconds overlap: at 3.2 the count drops to 1 and the overlay stays, at 4.2 it
  // reaches 0 and hides.
  if (--showObjCount <= 0) {
    showObjCount = 0;
    GetGameObject()->SetActive(false);
  }
}

}  // namespace plumvale
