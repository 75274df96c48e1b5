/*
 * Keeps the stack of opened popups together with the canvas, scaler and shared back blocker they
 * sit on. Open resolves a type to a template name through PopupList, instantiates it under
 * ParentPopupGroup, hands it its options and pushes it on listOpenedPopupObject, whose back is the
 * top. Close takes the top off and gives the blocker's tap setting back to the popup below, or
 * resets the layer once the stack is empty. Entries can die outside these calls, so the changing
 * methods call PruneDead first and the const ones skip dead entries as they read.
 */
#include "ui/popup_manager.h"

#include <algorithm>

#include "core/analytics/app_event_manager.h"
#include "core/debug/debug.h"
#include "core/profile/player_data_manager.h"
#include "core/scenes/scene_control_manager.h"
#include "platform/render/screen.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/templates.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui/popups/popup_starter_pack.h"
#include "ui/popups/season_pack_offer.h"
#include "ui/popups/shop_layout.h"
#include "ui/ui_manager.h"
#include "ui/ui_templates.h"
#include "ui/ui_tween_list.h"
#include "ui/widgets/popup_fit.h"

namespace plumvale {

namespace {
platform::RectTransform* FullScreen(platform::GameObject* go) {
  platform::RectTransform* rt = platform::RectOf(go);
  rt->Stretch();
  return rt;
}

// Wider than this share of its height, a screen's popup layer is 960 units across.
constexpr float WIDE_SCREEN = 0.7f;

// Destruction can be pending while the reference still holds, so a popup already on its way out
// must not count as open.
bool Live(const platform::Ref<Popup>& p) { return p && !p->IsDestroyPending(); }

bool InGameScene() {
  return SceneControlManager::IsInstantiated() &&
         SceneControlManager::Instance().CurrentSceneType == SceneType::Game;
}
}  // namespace

void PopupManager::Awake() {
  SceneSingleton<PopupManager>::Awake();
  UiTemplates::RegisterMissing();
  if (!ParentPopupGroup) BuildLayer();
  if (platform::Templates::Has(TemplatePopupList)) {
    platform::GameObject* registry =
        platform::Instantiate(TemplatePopupList, &GetGameObject()->GetTransform());
    if (registry != nullptr) m_PopupList = registry->GetComponent<PopupList>();
  }
  // Reached when the registry template is absent, fails to instantiate or carries no PopupList.
  // The list made here is empty, so GetPopup resolves each type by its own name.
  if (!m_PopupList) {
    platform::GameObject* registry = platform::GameObject::Create("PopupList", GetGameObject());
    m_PopupList = registry->AddComponent<PopupList>();
  }
}

// Builds the layer from the outside in: canvas, scaler, group, blocker. FitScalerToScreen needs
// popupCanvasScaler set before it runs. The blocker is the group's first child, so popups added
// later are drawn above it, and it starts hidden until a popup asks for it.
void PopupManager::BuildLayer() {
  platform::GameObject* canvasObject = platform::GameObject::Create("PopupCanvas", GetGameObject());
  auto* canvas = canvasObject->AddComponent<platform::Canvas>();
  canvas->renderMode = platform::RenderMode::ScreenSpaceOverlay;
  canvas->sortingOrder = 1000;
  popupCanvasScaler = canvasObject->AddComponent<platform::CanvasScaler>();
  popupCanvasScaler->referenceResolution = {platform::Screen::REFERENCE_WIDTH,
                                            platform::Screen::REFERENCE_HEIGHT};
  platform::GameObject* group = platform::GameObject::Create("ParentPopupGroup", canvasObject);
  FullScreen(group);
  ParentPopupGroup = group;
  FitScalerToScreen();
  platform::GameObject* blocker = platform::GameObject::Create("BackBlocking", group);
  FullScreen(blocker);
  blocker->AddComponent<platform::Image>()->color = {0.0f, 0.0f, 0.0f, 0.6f};
  EventTriggerBackBlocking = blocker->AddComponent<PopupBackBlocker>();
  ObjBackBlocking = blocker;
  blocker->SetActive(false);
}

void PopupManager::Start() {
  // A popup opened in the frame the manager was made keeps its blocker.
  PruneDead();
  if (listOpenedPopupObject.empty()) ShowBlocker(false);
  FitScalerToScreen();
}

// Two separate rules. A screen at most half as wide as it is high, such as 720 x 1440, gets match
// 0; one above the WIDE_SCREEN ratio, such as 1000 x 1400 (about 0.71), gets a 960 x 960
// reference. A 720 x 1280 screen meets neither and keeps what the scaler already has.
void PopupManager::FitScalerToScreen() {
  if (!popupCanvasScaler) return;
  const int w = platform::Screen::width();
  const int h = platform::Screen::height();
  if (w <= h / 2) popupCanvasScaler->matchWidthOrHeight = 0.0f;
  if (h > 0 && static_cast<float>(w) / static_cast<float>(h) > WIDE_SCREEN)
    popupCanvasScaler->referenceResolution = {960.0f, 960.0f};
}

// Static, so it works the width out from the screen instead of reading the scaler. Its test must
// stay the same as the one in FitScalerToScreen, or callers would lay things out for a width the
// layer does not have.
float PopupManager::LayerWidth() {
  const int w = platform::Screen::width();
  const int h = platform::Screen::height();
  return h > 0 && static_cast<float>(w) / static_cast<float>(h) > WIDE_SCREEN
             ? 960.0f
             : static_cast<float>(platform::Screen::REFERENCE_WIDTH);
}

void PopupManager::FitToLayer(platform::GameObject* go) {
  // A panel that arranges itself for the screen's shape fits itself too, from the start.
  if (auto* panel = go->GetComponentInChildren<shop_layout::PanelFit>(true)) {
    panel->Refit();
    return;
  }
  const popup_fit::Room room = popup_fit::RoomOf(go);
  // A room without width gives nothing to fit against, so the popup keeps its own scale.
  if (room.size.x <= 0.0f) return;
  const float fit = popup_fit::FitScale(popup_fit::ContentReach(go, room.size), room);
  // Only ever shrinks: a fit of 0.8 scales the popup to 80 percent, while 1 or more leaves it
  // alone.
  if (fit < 1.0f) go->GetTransform().SetLocalScale({fit, fit, 1.0f});
}

void PopupManager::PruneDead() {
  std::erase_if(listOpenedPopupObject, [](const auto& p) { return !Live(p); });
}

void PopupManager::RefreshScaler() {
  if (!popupCanvasScaler) return;
  popupCanvasScaler->SetEnabled(false);
  popupCanvasScaler->SetEnabled(true);
}

void PopupManager::SetBlockerTap(bool on) {
  if (EventTriggerBackBlocking) {
    EventTriggerBackBlocking->handlerEnabled = on;
    // The handler is installed once, on the first call, whichever way the switch is set; later
    // calls only flip handlerEnabled. It checks its reference to the manager before use, so a tap
    // that comes after the manager is gone does nothing.
    if (!EventTriggerBackBlocking->handler) {
      platform::Ref<PopupManager> self(this);
      EventTriggerBackBlocking->handler = [self] {
        if (self) self->OnPressBlocker();
      };
    }
  }
}

void PopupManager::ShowBlocker(bool show) {
  if (ObjBackBlocking) ObjBackBlocking->SetActive(show);
}

void PopupManager::EnableBackCloseEvent() { SetBlockerTap(true); }
void PopupManager::DisableBackCloseEvent() { SetBlockerTap(false); }
bool PopupManager::IsBackCloseEventEnabled() const {
  return EventTriggerBackBlocking && EventTriggerBackBlocking->handlerEnabled;
}
bool PopupManager::IsBlockerShown() const {
  return ObjBackBlocking && ObjBackBlocking->ActiveSelf();
}

Popup* PopupManager::Open(PopupType type, PopupOpenOptions options) {
  PruneDead();
  // Asking again for the type already on top returns that popup instead of stacking a second one.
  // Only the top is compared, so the same type lower in the stack does not prevent a new instance.
  if (Popup* top = CurrentPopup(); top != nullptr && top->m_PopupType == type) return top;

  const std::string name = m_PopupList ? m_PopupList->GetPopup(type) : std::string();
  if (name.empty()) {
    Debug::LogWarningFormat("PopupManager: no popup template for {0}",
                            std::string(PopupTypeName(type)));
    return nullptr;
  }
  platform::Transform* parent =
      ParentPopupGroup ? &ParentPopupGroup->GetTransform() : &GetGameObject()->GetTransform();
  platform::GameObject* go = platform::Instantiate(name, parent);
  if (go == nullptr) return nullptr;
  if (!go->ActiveSelf()) go->SetActive(true);
  Popup* popup = go->GetComponent<Popup>();
  RefreshScaler();
  if (popup == nullptr) {
    Debug::LogWarningFormat("PopupManager: the template {0} carries no popup", name);
    platform::Destroy(go);
    return nullptr;
  }
  popup->EnableOverlapPopup = options.enableOverlapPopup;
  popup->DisableBackKey = options.disableBackKey;
  go->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
  go->GetTransform().SetAsLastSibling();
  FitToLayer(go);
  // The popup is not on the stack yet, so code that runs inside this call still sees the previous
  // popup as current. The three actions are moved out of options here; only its plain flags may be
  // read afterwards.
  popup->Open(type, std::move(options.actionEvent), std::move(options.actionNegativeEvent),
              std::move(options.actionCloseEvent), options.holdEventOK, options.holdEventNegative);
  IsActive = true;
  if (popup->EnableOverlapPopup && ObjBackBlocking) {
    // Raising the blocker first and the popup second leaves the blocker directly beneath the
    // popup: siblings blocker, A, new become A, blocker, new, and A is covered too.
    ObjBackBlocking->GetTransform().SetAsLastSibling();
    go->GetTransform().SetAsLastSibling();
  }
  listOpenedPopupObject.emplace_back(popup);
  popup->enableBackBlockingClose = options.enableBackCloseButton;
  popup->SoundPlayShow();
  SetBlockerTap(popup->enableBackBlockingClose);
  if (options.enableBlocking) ShowBlocker(true);
  if (auto* tweens = go->GetComponent<UITweenList>()) tweens->PlayTweenListOpen();
  return popup;
}

Popup* PopupManager::OpenCommonPopup(PopupType type, const std::string& title,
                                     const std::string& message, CommonPopupOptions options) {
  Popup* popup = Open(type, {.enableBackCloseButton = options.enableBackCloseButton,
                             .actionCloseEvent = std::move(options.actionCloseEvent),
                             .actionEvent = std::move(options.actionEvent),
                             .actionNegativeEvent = std::move(options.actionNegativeEvent),
                             .disableBackKey = options.disableBackKey,
                             .enableBlocking = true});
  // When the same type was already on top, Open returned that popup and dropped the options, yet
  // the title and message are still replaced here. A popup that is not a PopupCommon stays open
  // although the caller gets null.
  auto* common = dynamic_cast<PopupCommon*>(popup);
  if (common == nullptr) return nullptr;
  common->SetText(title, message, {});
  return common;
}

// Sends one popup away but leaves the stack to the caller. An overlapping top popup had the
// blocker raised above its neighbours, so the blocker goes back to the bottom, where the remaining
// popups cover it again. A DontDestroy popup is only hidden and its object lives on.
void PopupManager::Dismiss(Popup* popup, bool wasTop) {
  if (wasTop && popup->EnableOverlapPopup && ObjBackBlocking)
    ObjBackBlocking->GetTransform().SetAsFirstSibling();
  popup->SoundPlayHide();
  if (popup->DontDestroy)
    popup->GetGameObject()->SetActive(false);
  else
    platform::Destroy(popup->GetGameObject());
}

void PopupManager::ResetEmpty() {
  IsActive = false;
  ShowBlocker(false);
}

void PopupManager::Close() {
  PruneDead();
  if (!listOpenedPopupObject.empty()) {
    Dismiss(listOpenedPopupObject.back().Get(), true);
    // The entry must be removed by hand: PruneDead would keep a DontDestroy popup, which is hidden
    // but not being destroyed.
    listOpenedPopupObject.pop_back();
  }
  PruneDead();
  if (!listOpenedPopupObject.empty()) {
    Popup* next = listOpenedPopupObject.back().Get();
    // The popup that becomes the top may have been hidden while it was covered. Its own tap
    // setting replaces that of the closed one; whether the blocker is shown does not change here.
    if (!next->GetGameObject()->ActiveSelf()) next->GetGameObject()->SetActive(true);
    RefreshScaler();
    SetBlockerTap(next->enableBackBlockingClose);
    return;
  }
  ResetEmpty();
}

void PopupManager::Close(Popup* popup) {
  if (popup == nullptr) return Close();
  PruneDead();
  auto it = std::find_if(listOpenedPopupObject.begin(), listOpenedPopupObject.end(),
                         [popup](const platform::Ref<Popup>& p) { return p == popup; });
  if (it == listOpenedPopupObject.end()) return;
  // The top popup goes through Close() so that the next one is reactivated and the blocker takes
  // over its setting. A lower popup needs neither, as the top stays the same.
  if (std::next(it) == listOpenedPopupObject.end()) return Close();
  listOpenedPopupObject.erase(it);
  Dismiss(popup, false);
}

void PopupManager::CloseAllPopup(bool /*UseCloseEvent*/) {
  PruneDead();
  while (!listOpenedPopupObject.empty()) Close();
  listOpenedPopupObject.clear();
  ResetEmpty();
}

Popup* PopupManager::CurrentPopup() const {
  // Searches from the top down and passes over dead entries, since a const method cannot prune
  // them.
  for (auto it = listOpenedPopupObject.rbegin(); it != listOpenedPopupObject.rend(); ++it)
    if (Live(*it)) return it->Get();
  return nullptr;
}

PopupType PopupManager::CurrentPopupType() const {
  const Popup* top = CurrentPopup();
  return top != nullptr ? top->m_PopupType : PopupType::PopupNone;
}

int PopupManager::OpenCount() const {
  return static_cast<int>(std::count_if(listOpenedPopupObject.begin(), listOpenedPopupObject.end(),
                                        [](const auto& p) { return Live(p); }));
}

void PopupManager::OnPressBlocker() {
  Popup* top = CurrentPopup();
  // Goes through the popup's own close handler and not through Close(), which would run no action.
  if (top != nullptr && top->UseClosingByBlocker) top->OnEventClose();
}

// Decides what a press on the coin shop button leads to. In the game scene a player with PayCount
// 0 at level 50 or above sees the starter pack first, and the shop follows when that closes; at
// level 49 the shop opens at once. Season wheels are kept out of the starter pack branch, so the
// Christmas wheel can reach its own package check below.
void PopupManager::OpenPopupShopCoin() {
  const auto& profile = PlayerDataManager::Instance();
  if (InGameScene() && profile.PayCount == 0 && profile.CurrentLevelNo >= 50 &&
      !IsSeasonWheel(CurrentPopupType())) {
    Popup* opened = Open(PopupType::PopupStarterPack, {.enableBlocking = true});
    if (auto* pack = dynamic_cast<PopupStarterPack*>(opened)) {
      platform::Ref<PopupManager> self(this);
      pack->ActionCloseEvent = [self] {
        if (self) self->StarterPackCloseEventAfterShopCoinButtonPress();
      };
    }
    return;
  }
  if (CurrentPopupType() == PopupType::PopupSeansonSpinEventChristmas &&
      SeasonPackOffer::CheckOpenEventPackage())
    return;
  StarterPackCloseEventAfterShopCoinButtonPress();
}

// Opens the shop itself, both as the starter pack's close action and directly from
// OpenPopupShopCoin. The double coin shop replaces the regular one when the profile enables it,
// and only then is adAccessedBy set.
void PopupManager::StarterPackCloseEventAfterShopCoinButtonPress() {
  PopupType type = PopupType::PopupShopCoin;
  if (PlayerDataManager::Instance().EnabledDoubleShopCoin) {
    type = PopupType::PopupCoinDoubleShop;
    AppEventManager::m_TempBox.adAccessedBy = app_event::AdAccessedBy::Coin_Store_Automatic_Popup;
  }
  Open(type, {.actionCloseEvent = [] { UIManager::Instance().OffPopupShopCoin(); },
              .enableBlocking = true});
}

}  // namespace plumvale
