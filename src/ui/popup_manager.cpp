#include "ui/popup_manager.h"

#include <algorithm>

#include "core/debug/debug.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/templates.h"

namespace plumvale {

void Popup::OnEventOK() {
  if (actionEvent) actionEvent();
  if (!holdEventOK) PopupManager::Instance().Close(this, false);
}

void Popup::OnEventNegative() {
  if (actionNegativeEvent) actionNegativeEvent();
  if (!holdEventNegative) PopupManager::Instance().Close(this, false);
}

void Popup::OnEventClose() { PopupManager::Instance().Close(this, true); }

void PopupManager::DropDead() {
  std::erase_if(stack_, [](const platform::Ref<Popup>& p) { return !p || p->IsDestroyPending(); });
}

Popup* PopupManager::Open(PopupType type, bool enableBackCloseButton,
                          std::function<void()> actionCloseEvent, std::function<void()> actionEvent,
                          std::function<void()> actionNegativeEvent, bool holdEventOK,
                          bool holdEventNegative, bool /*isReserve*/, bool /*enableOverlapPopup*/,
                          bool disableBackKey, bool enableBlocking) {
  const std::string name(PopupTypeName(type));
  platform::GameObject* go =
      name.empty() ? nullptr : platform::Instantiate(name, &GetGameObject()->GetTransform());
  Popup* popup = go != nullptr ? go->GetComponent<Popup>() : nullptr;
  if (popup == nullptr) {
    Debug::LogErrorFormat("PopupManager: no popup template for {0}", name);
    if (go != nullptr) platform::Destroy(go);
    return nullptr;
  }
  popup->popupType = type;
  popup->enableBackCloseButton = enableBackCloseButton;
  popup->actionCloseEvent = std::move(actionCloseEvent);
  popup->actionEvent = std::move(actionEvent);
  popup->actionNegativeEvent = std::move(actionNegativeEvent);
  popup->holdEventOK = holdEventOK;
  popup->holdEventNegative = holdEventNegative;
  popup->disableBackKey = disableBackKey;
  popup->enableBlocking = enableBlocking;
  DropDead();
  stack_.emplace_back(popup);
  popup->Open();
  return popup;
}

Popup* PopupManager::OpenCommonPopup(PopupType type, std::string title, std::string message,
                                     std::function<void()> actionCloseEvent,
                                     std::function<void()> actionEvent,
                                     std::function<void()> actionNegativeEvent,
                                     bool enableBackCloseButton, bool disableBackKey,
                                     bool enableBlocking) {
  Popup* popup = Open(type, enableBackCloseButton, std::move(actionCloseEvent),
                      std::move(actionEvent), std::move(actionNegativeEvent), false, false, false,
                      false, disableBackKey, enableBlocking);
  if (auto* common = dynamic_cast<PopupCommon*>(popup))
    common->SetText(std::move(title), std::move(message));
  return popup;
}

void PopupManager::Close(Popup* popup, bool useCloseEvent) {
  if (popup == nullptr) return;
  auto it = std::find_if(stack_.begin(), stack_.end(),
                         [popup](const platform::Ref<Popup>& p) { return p == popup; });
  if (it == stack_.end()) return;
  stack_.erase(it);
  popup->SoundPlayHide();
  std::function<void()> action = useCloseEvent ? popup->actionCloseEvent : nullptr;
  platform::Destroy(popup->GetGameObject());
  if (action) action();
}

void PopupManager::CloseAllPopup(bool UseCloseEvent) {
  while (!stack_.empty()) {
    platform::Ref<Popup> top = std::move(stack_.back());
    stack_.pop_back();
    if (!top) continue;
    std::function<void()> action = UseCloseEvent ? top->actionCloseEvent : nullptr;
    platform::Destroy(top->GetGameObject());
    if (action) action();
  }
}

Popup* PopupManager::CurrentPopup() const {
  for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) {
    if (*it && !(*it)->IsDestroyPending()) return it->Get();
  }
  return nullptr;
}

PopupType PopupManager::CurrentPopupType() const {
  const Popup* top = CurrentPopup();
  return top != nullptr ? top->popupType : PopupType::PopupNone;
}

int PopupManager::OpenCount() const {
  int n = 0;
  for (const auto& p : stack_) n += (p && !p->IsDestroyPending()) ? 1 : 0;
  return n;
}

}  // namespace plumvale
