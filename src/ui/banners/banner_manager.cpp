/*
 * Opens banners by type, using a BannerList component as the map from type to template name. The
 * registry is set up on demand, so Open works even before Start has run.
 */
#include "ui/banners/banner_manager.h"

#include "core/debug/debug.h"
#include "platform/runtime/templates.h"
#include "ui/popup_manager.h"

namespace plumvale {

void BannerManager::Start() { EnsureRegistry(); }

void BannerManager::EnsureRegistry() {
  if (m_BannerList) return;
  platform::GameObject* registry = nullptr;
  // Without a registry template, or if it yields no object, a bare object gets a BannerList with
  // its default entries. Open reads dicBannerList straight afterwards, so the component's Awake
  // must have filled it by then.
  if (platform::Templates::Has(TemplateBannerList))
    registry = platform::Instantiate(TemplateBannerList, &GetTransform());
  if (registry == nullptr) registry = platform::GameObject::Create("BannerList", GetGameObject());
  m_BannerList = registry->GetComponent<BannerList>();
  if (!m_BannerList) m_BannerList = registry->AddComponent<BannerList>();
}

Banner* BannerManager::Open(BannerType type) {
  EnsureRegistry();
  auto it = m_BannerList->dicBannerList.find(type);
  if (it == m_BannerList->dicBannerList.end() || !platform::Templates::Has(it->second)) {
    Debug::LogWarning("BannerManager: no banner template for the type");
    return nullptr;
  }
  // The manager's own group comes first, then the popup manager's; with neither, the banner is
  // created without a parent.
  platform::GameObject* parent = ParentPopupGroup.Get();
  if (parent == nullptr) parent = PopupManager::Instance().ParentPopupGroup.Get();
  platform::GameObject* go =
      platform::Instantiate(it->second, parent != nullptr ? &parent->GetTransform() : nullptr);
  if (go == nullptr) return nullptr;
  // Counted only once the object exists, so a failed open leaves the count unchanged.
  ++OpenedBannerCount;
  go->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
  return go->GetComponent<Banner>();
}

}  // namespace plumvale
