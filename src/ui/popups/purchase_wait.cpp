/*
 * Ties the loading overlay to the screen that asked for it: showing_ pairs one ShowLoading with
 * one HideLoading, however often Show and End are called.
 */
#include "ui/popups/purchase_wait.h"

#include "platform/runtime/transform.h"
#include "ui/ui_manager.h"

namespace plumvale {

PurchaseWait& PurchaseWait::Of(platform::GameObject& asker) {
  if (auto* wait = asker.GetComponent<PurchaseWait>()) return *wait;
  return *asker.AddComponent<PurchaseWait>();
}

void PurchaseWait::Show() {
  if (showing_) return;
  showing_ = true;
  UIManager::Instance().ShowLoading();
}

// Walks up the parents, so a popup being destroyed above the asker counts too.
bool PurchaseWait::Stands() const {
  if (!IsActiveAndEnabled()) return false;
  for (const platform::Transform* t = &GetGameObject()->GetTransform(); t != nullptr;
       t = t->Parent())
    if (t->GetGameObject()->IsDestroyPending()) return false;
  return true;
}

void PurchaseWait::End() {
  if (!showing_) return;
  // Cleared even when no UIManager is left to lower the overlay, as OnDisable may run during
  // shutdown.
  showing_ = false;
  if (UIManager::IsInstantiated()) UIManager::Instance().HideLoading();
}

}  // namespace plumvale
