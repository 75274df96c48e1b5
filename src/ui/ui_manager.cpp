/*
 * Holds the interface that popups and scenes share: the loading overlay, the coin bar, the back
 * key, the way into the coin shop, the coin fly and the return from a pause. Awake prepares
 * templates, overlays and icons, and Start then runs the delayed version check. Longer jobs run as
 * routines on this object and meet through its state: a count of loading holders, the add button
 * that is waiting for its shop to close, and the event system switched off during a coin fly.
 */
#include "ui/ui_manager.h"

#include <algorithm>

#include "core/analytics/app_event_manager.h"
#include "core/debug/debug.h"
#include "core/di/app_services.h"
#include "core/net/server_data_table.h"
#include "core/net/server_tables.h"
#include "core/profile/player_data_manager.h"
#include "core/scenes/scene_control_manager.h"
#include "core/sound/sound_sfx.h"
#include "core/util/util_manager.h"
#include "core/util/zinnet_game_settings.h"
#include "platform/clock/clock.h"
#include "platform/http/reachability_monitor.h"
#include "platform/input/input.h"
#include "platform/render/graphics.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_registry.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/templates.h"
#include "platform/runtime/time.h"
#include "platform/services/platform_services.h"
#include "platform/settings/settings.h"
#include "platform/settings/settings_keys.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "play/game_main.h"
#include "services/store/iap_manager.h"
#include "ui/popup_manager.h"
#include "ui/popups/popup_starter_pack.h"
#include "ui/popups/season_pack_offer.h"
#include "ui/popups/shop_layout.h"
#include "ui/ui_templates.h"
#include "ui/update_coin.h"
#include "ui/widgets/ui_layout.h"

namespace plumvale {

namespace {
// The loading canvas sorts above this order, and the coin bar adds its own depth to it when it has
// to show over popups.
constexpr int POPUP_CANVAS_ORDER = 1000;
constexpr int LOADING_CANVAS_ORDER = 2000;
constexpr float COIN_GLOW_SECONDS = 0.817f;
// Local to the coin target, because the flying coins are its children.
const platform::Vec3 COIN_END{-90.0f, 4.0f, 0.0f};

bool InScene(SceneType type) {
  return SceneControlManager::IsInstantiated() &&
         SceneControlManager::Instance().CurrentSceneType == type;
}

// With no services registered the answer is false, so the shop is not held back.
bool Offline() {
  platform::PlatformServices* services = AppServices::Get();
  return services != nullptr && services->Reachability().Status() == platform::NetStatus::Offline;
}

const platform::Clock& ClockNow() {
  if (platform::PlatformServices* services = AppServices::Get()) return services->AppClock();
  return platform::SystemClock::Instance();
}

// Null at either step gives null, which ReseatOnCanvas takes as a canvas with no conversion to do.
platform::Canvas* RootCanvasOf(platform::GameObject* go) {
  auto* canvas = go != nullptr ? go->GetComponentInParent<platform::Canvas>() : nullptr;
  return canvas != nullptr ? canvas->rootCanvas() : nullptr;
}

// World points of two canvases meet through the screen point they are drawn at.
platform::Vec3 ReseatOnCanvas(platform::Vec3 world, platform::Canvas* from, platform::Canvas* to) {
  platform::Vec2 p{world.x, world.y};
  if (from != nullptr) p = from->WorldToBackend().Apply(p);
  if (to != nullptr) p = to->WorldToBackend().Inverse().Apply(p);
  return {p.x, p.y, 0.0f};
}

platform::RectTransform* FullScreen(platform::GameObject* go) {
  platform::RectTransform* rt = platform::RectOf(go);
  rt->Stretch();
  return rt;
}
}  // namespace

std::string UIManager::StoreURL() {
  // The same store page the version check reads; with no host set it is the public store's.
  std::string host;
  std::string bundle = ZinnetGameSettings::BundleName;
  if (platform::PlatformServices* services = AppServices::Get()) {
    host = services->AppSettings().GetString(platform::settings_keys::STORE_PAGE_HOST);
    // The bundle name already held is the fallback when the setting is absent.
    bundle = services->AppSettings().GetString("app.bundle_id", bundle);
  }
  if (host.empty()) host = "https://play.google.com";
  return host + "/store/apps/details?id=" + bundle;
}

// Overlays already assigned are kept, and so is a filled icon list; only what is absent gets
// built.
void UIManager::Awake() {
  SceneSingleton<UIManager>::Awake();
  UiTemplates::RegisterMissing();
  if (!modalLoading || !CoinCurrencyCanvas) BuildOverlays();
  if (SpriteRewardItemType.empty()) LoadRewardItemIcons();
}

void UIManager::LoadRewardItemIcons() {
  using I = ServerItemIndex;
  // Item numbers start at 1 and slots at 0, so item n lives in slot n - 1. Items outside the list
  // below keep a null slot, which GetServerRewardItemTypeSprite reports when asked.
  SpriteRewardItemType.assign(static_cast<std::size_t>(I::Max) - 1, nullptr);
  for (I item :
       {I::Coin, I::BoosterHammer, I::BoosterCandyPack, I::BoosterShuffle, I::BoosterHBomb,
        I::BoosterVBomb, I::PreBoosterPlusMove, I::PreBoosterHBomb, I::PreBoosterSimpleBomb}) {
    const int index = static_cast<int>(item);
    SpriteRewardItemType[static_cast<std::size_t>(index - 1)] =
        platform::Graphics::Sprites().Get(shop_layout::ItemSprite(index));
  }
}

void UIManager::BuildOverlays() {
  // Each overlay is tested by itself, so one may be supplied while the other is built here.
  if (!modalLoading) {
    platform::GameObject* root = platform::GameObject::Create("UIModalLoading", GetGameObject());
    auto* canvas = root->AddComponent<platform::Canvas>();
    canvas->sortingOrder = LOADING_CANVAS_ORDER;
    root->AddComponent<platform::CanvasScaler>();
    platform::GameObject* panel = platform::GameObject::Create("Panel", root);
    FullScreen(panel);
    auto* group = panel->AddComponent<platform::CanvasGroup>();
    group->alpha = 0.0f;
    panel->AddComponent<platform::Image>()->color = {0.0f, 0.0f, 0.0f, 0.5f};
    modalLoading = root->AddComponent<UIModalLoading>();
    modalLoading->PanelObject = group;
    // Starts hidden; ShowLoading brings it up through FadeIn.
    root->SetActive(false);
  }
  if (!CoinCurrencyCanvas) {
    platform::GameObject* root = platform::GameObject::Create("CoinCurrencyMenu", GetGameObject());
    CoinCurrencyCanvas = root->AddComponent<platform::Canvas>();
    CoinCurrencyCanvas->sortingOrder = COIN_DEPTH_UNDER_POPUPS;
    // A lying screen scales the bar by its height, as an upright one does by its width.
    auto* scaler = root->AddComponent<platform::CanvasScaler>();
    // The reference sides are swapped for landscape, and a match of 1 makes height alone decide
    // the scale.
    if (platform::Screen::width() > platform::Screen::height()) {
      scaler->referenceResolution = {platform::Screen::REFERENCE_HEIGHT,
                                     platform::Screen::REFERENCE_WIDTH};
      scaler->matchWidthOrHeight = 1.0f;
    }
    // The coins between the coin and the add button, all inside the bar.
    platform::GameObject* bar = platform::GameObject::Create("CoinBar", root);
    platform::RectTransform* rt = platform::RectOf(bar);
    // Anchor and pivot share the top right corner, so coinCounterPlace_ is the offset from that
    // corner of the canvas, with negative y going down.
    rt->anchorMin = rt->anchorMax = {1.0f, 1.0f};
    rt->pivot = {1.0f, 1.0f};
    rt->sizeDelta = {COIN_BAR_SIZE.x, COIN_BAR_SIZE.y};
    rt->SetAnchoredPosition(coinCounterPlace_);
    auto* panel = bar->AddComponent<platform::Image>();
    panel->SetSprite("UI/Panel");
    panel->type = platform::Image::Type::Sliced;
    platform::GameObject* coin = platform::GameObject::Create("ImageCoin", bar);
    platform::RectTransform* crt = platform::RectOf(coin);
    crt->anchorMin = crt->anchorMax = {0.0f, 0.5f};
    crt->sizeDelta = {52.0f, 52.0f};
    crt->SetAnchoredPosition({36.0f, 0.0f});
    auto* coinImage = coin->AddComponent<platform::Image>();
    coinImage->SetSprite("UI/Coin");
    coinImage->raycastTarget = false;
    platform::GameObject* label = platform::GameObject::Create("TextCoin", bar);
    platform::RectTransform* lrt = platform::RectOf(label);
    lrt->anchorMin = {0.0f, 0.0f};
    lrt->anchorMax = {1.0f, 1.0f};
    // The anchors stretch the label over the bar, so these are reductions: 136 off the width,
    // leaving room for coin and button, and 8 off the height.
    lrt->sizeDelta = {-136.0f, -8.0f};
    auto* text = label->AddComponent<platform::Text>();
    text->alignment = platform::TextAnchor::MiddleCenter;
    text->horizontalOverflow = platform::HorizontalWrapMode::Overflow;
    text->fontSize = 32;
    text->color = ui_layout::TITLE_COLOR;
    text->raycastTarget = false;
    label->AddComponent<UpdateCoin>();
    platform::GameObject* add = platform::GameObject::Create("ButtonAddCoin", bar);
    platform::RectTransform* art = platform::RectOf(add);
    art->anchorMin = art->anchorMax = {1.0f, 0.5f};
    art->sizeDelta = {56.0f, 56.0f};
    art->SetAnchoredPosition({-36.0f, 0.0f});
    add->AddComponent<platform::Image>()->SetSprite("UI/BoosterBuy");
    auto* button = add->AddComponent<platform::Button>();
    // The listener holds handles and tests the manager before using it, so a press after the
    // manager is gone does nothing.
    platform::Ref<UIManager> self(this);
    platform::Ref<platform::Button> buttonRef(button);
    button->onClick.AddListener([self, buttonRef] {
      if (self) self->OnPopupShopCoin(buttonRef.Get());
    });
    root->SetActive(false);
  }
}

// The place is stored even without a canvas, and BuildOverlays uses it when it creates the bar
// later.
void UIManager::PlaceCoinCounter(platform::Vec2 fromTopRight) {
  coinCounterPlace_ = fromTopRight;
  if (!CoinCurrencyCanvas) return;
  if (platform::Transform* bar = CoinCurrencyCanvas->GetTransform().Find("CoinBar"))
    platform::RectOf(bar->GetGameObject())->SetAnchoredPosition(fromTopRight);
}

// How far down from the top of the screen the bar and its gap reach, in screen pixels. The place's
// y is negative below the edge, so subtracting it adds: a bar 80 high at y = -20 with a gap of 10
// reaches 110, and at scale 1.5 that is 165. Without a canvas nothing is taken up.
float UIManager::CoinCounterReach() const {
  if (!CoinCurrencyCanvas) return 0.0f;
  auto* scaler = CoinCurrencyCanvas->GetGameObject()->GetComponent<platform::CanvasScaler>();
  const float scale = scaler != nullptr
                          ? scaler->ComputeScale(static_cast<float>(platform::Screen::width()),
                                                 static_cast<float>(platform::Screen::height()))
                          : 1.0f;
  return (COIN_BAR_SIZE.y - coinCounterPlace_.y + COIN_BAR_GAP) * scale;
}

void UIManager::Start() { StartRoutine(StartRoutineOnce()); }

platform::Routine UIManager::StartRoutineOnce() {
  // From here on OnApplicationPause is acted upon; earlier pauses are ignored.
  IsInit = true;
  ShowDoubleShopCoinAlarm(PlayerDataManager::Instance().EnabledDoubleShopCoin);
  co_await platform::Seconds(1.0f);
  UpdateStoreVersionCheck();
}

void UIManager::UpdateStoreVersionCheck() {
  platform::GameObject* go = platform::GameObject::Create("MarketVersionChecker", GetGameObject());
  VersionChecker = go->AddComponent<MarketVersionChecker>();
  VersionChecker->Initialize();
}

void UIManager::ShowLoading() {
  // Holders nest: only the first one fades the overlay in, and after two shows a single hide
  // leaves it up.
  if (loadingHolders_++ > 0) return;
  IsModalLoading = true;
  if (modalLoading) modalLoading->FadeIn({});
}

void UIManager::HideLoading() {
  // A hide with no matching show is dropped, so the count stays at 0 and the next show is again
  // the first holder.
  if (loadingHolders_ == 0) return;
  if (--loadingHolders_ > 0) return;
  IsModalLoading = false;
  if (modalLoading) modalLoading->FadeOut({});
}

void UIManager::SetCoinCurrencyMenuLayer(bool isPopupOverLayer) {
  // With the map tool as the old scene the bar is neither shown nor sorted anew.
  if (SceneControlManager::IsInstantiated() &&
      SceneControlManager::Instance().OldSceneType == SceneType::MapTool)
    return;
  if (!CoinCurrencyCanvas) return;
  platform::GameObject* root = CoinCurrencyCanvas->GetGameObject();
  if (!root->ActiveSelf()) root->SetActive(true);
  // coinDepth_ keeps the bare depth, while the canvas gets the absolute order: over popups that is
  // 1000 plus the depth.
  coinDepth_ = isPopupOverLayer ? COIN_DEPTH_OVER_POPUPS : COIN_DEPTH_UNDER_POPUPS;
  CoinCurrencyCanvas->sortingOrder =
      isPopupOverLayer ? POPUP_CANVAS_ORDER + COIN_DEPTH_OVER_POPUPS : COIN_DEPTH_UNDER_POPUPS;
}

void UIManager::HideCoinCurrentMenuLayer() {
  if (CoinCurrencyCanvas) CoinCurrencyCanvas->GetGameObject()->SetActive(false);
}

bool UIManager::IsCoinCurrencyShown() const {
  return CoinCurrencyCanvas && CoinCurrencyCanvas->GetGameObject()->ActiveSelf();
}

void UIManager::ShowDoubleShopCoinAlarm(bool show) {
  if (ObjDoubleShopCoinAlarm) ObjDoubleShopCoinAlarm->SetActive(show);
}

std::shared_ptr<platform::Sprite> UIManager::GetServerRewardItemTypeSprite(int itemIndex) const {
  // The range test comes first, so the slot is read only for a valid number. Item 0, a number past
  // the list and an empty slot all end in the warning and null.
  if (itemIndex < 1 || itemIndex > static_cast<int>(SpriteRewardItemType.size()) ||
      !SpriteRewardItemType[static_cast<std::size_t>(itemIndex - 1)]) {
    Debug::LogWarningFormat("UIManager: no reward icon for item {0}", itemIndex);
    return nullptr;
  }
  return SpriteRewardItemType[static_cast<std::size_t>(itemIndex - 1)];
}

void UIManager::CancelBooster() { eventCancelBooster.Invoke(); }

void UIManager::DisableEventSystem() {
  if (platform::EventSystem* current = platform::EventSystem::current()) {
    // Remembered so that EnableEventSystem can wake this same system without asking which one is
    // current. If none is current, the one remembered earlier stays.
    currentEventSystem = current;
    current->SetEnabled(false);
  }
}

void UIManager::EnableEventSystem() {
  if (currentEventSystem) currentEventSystem->SetEnabled(true);
}

// ---- the back key -------------------------------------------------------------------------

void UIManager::Update() {
  // Asked every frame, so a text box's Escape is forgotten once the key is up again.
  const bool textBoxTookEscape = platform::InputField::EscapeTaken();
  // Acts on release, so a held key counts once. Nothing happens while the loading overlay is up.
  if (platform::Input::GetKeyUp(platform::KeyCode::Escape) && !IsModalLoading && !textBoxTookEscape)
    OnBackKey();
}

void UIManager::OnBackKey() {
  PopupManager& popups = PopupManager::Instance();
  if (Popup* top = popups.CurrentPopup(); top != nullptr) {
    // An open popup uses up the key even when it refuses to close, so the scene beneath it does
    // not react.
    if (!top->DisableBackKey) top->OnEventClose();
    return;
  }
  // With no popup open, a key pressed during a scene change is dropped rather than answered by a
  // quit popup for a scene about to go.
  if (SceneControlManager::IsInstantiated() && SceneControlManager::Instance().IsLoadingScene)
    return;
  if (InScene(SceneType::Lobby)) {
    popups.Open(PopupType::PopupAppQuitCrossPromotion, {.enableBlocking = true});
  } else if (InScene(SceneType::Game)) {
    // The level's quit is asked for only while play is under way, not in bonus time or once the
    // player is out of the game.
    if (GameMain::main != nullptr && !GameMain::main->isBonusTime && !GameMain::main->outOfGame)
      GameMain::main->OnPressButtonExit();
  }
}

// ---- the coin shop ------------------------------------------------------------------------

void UIManager::OnPopupShopCoin(platform::Button* addButton) {
  // A coin shop already on top ends the press here, before the click sound and before the button
  // is disabled.
  const PopupType current = PopupManager::Instance().CurrentPopupType();
  if (current == PopupType::PopupShopCoin || current == PopupType::PopupCoinDoubleShop ||
      current == PopupType::PopupCoinShop2)
    return;
  SoundSFX::Play(SFXIndex::ButtonClick);
  // Tested before the button is disabled, because the connection popup is opened without a close
  // action that would enable it again.
  if (Offline()) {
    PopupManager::Instance().Open(PopupType::PopupConnectionLost, {.enableBlocking = true});
    return;
  }
  // Kept so that OffPopupShopCoin can enable the same button once the shop closes; until then it
  // takes no second press.
  ButtonAddCoin = addButton;
  if (addButton != nullptr) addButton->SetInteractable(false);
  // WaitStore goes on to the coin shop itself, so a press that had to wait for the store does not
  // pass the pack offers below.
  if (!IAPManager::Instance().IsStoreInitialized) {
    StartRoutine(WaitStore());
    return;
  }
  const auto& profile = PlayerDataManager::Instance();
  // The starter pack goes first for a player in a level who has never paid and has reached level
  // 50; at level 49 the press goes on to the shop. The spin event is left out because it has its
  // own offer below.
  if (InScene(SceneType::Game) && profile.PayCount == 0 && profile.CurrentLevelNo >= 50 &&
      current != PopupType::PopupSeansonSpinEventChristmas) {
    Popup* opened =
        PopupManager::Instance().Open(PopupType::PopupStarterPack, {.enableBlocking = true});
    if (auto* pack = dynamic_cast<PopupStarterPack*>(opened)) {
      platform::Ref<UIManager> self(this);
      // Closing the pack leads on to the coin shop, and closing that shop enables the add button
      // again.
      pack->ActionCloseEvent = [self] {
        if (self) self->StarterPackCloseEventAfterShopCoinButtonPress();
      };
    }
    return;
  }
  // Over the spin event the season pack is tried first, and the coin shop follows only if that
  // call returns false.
  if (current == PopupType::PopupSeansonSpinEventChristmas &&
      SeasonPackOffer::CheckOpenEventPackage())
    return;
  OpenCoinShop();
}

void UIManager::OpenCoinShop() {
  // Set before the shop opens, so the tags are in place for whatever it reports.
  AppEventManager::m_TempBox.coinCategory = app_event::CoinCategory::Null;
  AppEventManager::m_TempBox.adAccessedBy = app_event::AdAccessedBy::Coin_Store_Popup;
  StarterPackCloseEventAfterShopCoinButtonPress();
}

void UIManager::StarterPackCloseEventAfterShopCoinButtonPress() {
  // Read at the moment of opening, so a change made while the starter pack was up is taken into
  // account.
  const PopupType type = PlayerDataManager::Instance().EnabledDoubleShopCoin
                             ? PopupType::PopupCoinDoubleShop
                             : PopupType::PopupShopCoin;
  platform::Ref<UIManager> self(this);
  PopupManager::Instance().Open(type, {.actionCloseEvent =
                                           [self] {
                                             if (self) self->OffPopupShopCoin();
                                           },
                                       .enableBlocking = true});
}

void UIManager::OffPopupShopCoin() {
  if (ButtonAddCoin) ButtonAddCoin->SetInteractable(true);
}

// Keeps the loading overlay up while the store starts. The overlay is released on a single path
// before the outcome is looked at, so each show here has its hide.
platform::Routine UIManager::WaitStore() {
  ShowLoading();
  co_await platform::NextFrame();
  IAPManager& store = IAPManager::Instance();
  // A start already under way is joined rather than begun again.
  if (!store.Initializing) store.Initialize();
  float waited = 0.0f;
  // Gives up after 15 seconds of summed frame time.
  while (waited < 15.0f && store.Initializing) {
    co_await platform::NextFrame();
    waited += platform::Time::DeltaTime();
  }
  HideLoading();
  // A timeout lands here too, since the store is still not initialized. No shop will open to give
  // the button back, so it is enabled by hand.
  if (!store.IsStoreInitialized || store.IsStoreInitFailed) {
    OffPopupShopCoin();
    PopupManager::Instance().Open(PopupType::PopupConnectionLost, {.enableBlocking = true});
  } else {
    OpenCoinShop();
  }
}

// ---- the coin fly -------------------------------------------------------------------------

int UIManager::CoinsToFly(int getCoin) {
  // 9 coins fly as 1, 57 as 5, and 100 or more as 10.
  if (getCoin < 10) return 1;
  return std::min(getCoin / 10, 10);
}

void UIManager::ShowGetCoinEffect(platform::Transform* parentTransform, platform::Vec2 offset,
                                  std::function<void()> callBack, int getCoin) {
  // Nothing to fly: the callback runs at once, with input and the coin bar left untouched.
  if (getCoin == 0) {
    if (callBack) callBack();
    return;
  }
  platform::Ref<platform::GameObject> parent(
      parentTransform != nullptr ? parentTransform->GetGameObject() : nullptr);
  StartRoutine(CoinFly(parent, offset, std::move(callBack), getCoin));
}

platform::GameObject* UIManager::CoinTarget() const {
  if (!CoinCurrencyCanvas) return nullptr;
  auto* button =
      CoinCurrencyCanvas->GetGameObject()->GetComponentInChildren<platform::Button>(true);
  // Coins head for the add button, or for the canvas itself when it holds no button.
  return button != nullptr ? button->GetGameObject() : CoinCurrencyCanvas->GetGameObject();
}

// The origin, its glow and the target are held by handles: an origin that closes mid-fly
// leaves its coins to start from the last point it was seen at, and the callback still runs.
platform::Routine UIManager::CoinFly(platform::Ref<platform::GameObject> parent,
                                     platform::Vec2 offset, std::function<void()> callBack,
                                     int getCoin) {
  // Input stays off until EnableEventSystem below. For 57 coins that is 0.817 s of glow, five
  // launches 0.2 s apart and 1 s more, about 2.8 s in all.
  DisableEventSystem();
  SetCoinCurrencyMenuLayer(true);
  const int coins = CoinsToFly(getCoin);
  // Shared with each flight, so the last position seen outlives both the origin and this routine.
  auto lastKnown = std::make_shared<platform::Vec3>(0.0f, 0.0f, 0.0f);
  platform::Ref<platform::GameObject> glow;
  if (parent) {
    *lastKnown = parent->GetTransform().TransformPoint({offset.x, offset.y, 0.0f});
    if (platform::Templates::Has(TemplateGetCoinEffect1)) {
      glow = platform::Instantiate(TemplateGetCoinEffect1, &parent->GetTransform());
      if (glow) glow->GetTransform().SetLocalPosition({offset.x, offset.y, 0.0f});
    }
  }
  co_await platform::Seconds(COIN_GLOW_SECONDS);
  for (int i = 0; i < coins; ++i) {
    // Not awaited, so flights overlap.
    StartRoutine(CoinFlight(parent, offset, lastKnown));
    co_await platform::Seconds(0.2f);
  }
  if (glow) platform::Destroy(glow.Get());
  // The last coin left 0.2 s ago and flies for about a second, so it normally lands before input
  // returns and the bar drops back under the popups.
  co_await platform::Seconds(1.0f);
  EnableEventSystem();
  SetCoinCurrencyMenuLayer(false);
  if (callBack) callBack();
}

platform::Routine UIManager::CoinFlight(platform::Ref<platform::GameObject> parent,
                                        platform::Vec2 offset,
                                        std::shared_ptr<platform::Vec3> lastKnown) {
  platform::Ref<platform::GameObject> target(CoinTarget());
  if (!target) co_return;
  platform::Canvas* from = nullptr;
  platform::Vec3 world = *lastKnown;
  // The origin is measured anew for each coin, so coins follow one that moves during the fly.
  if (parent) {
    world = parent->GetTransform().TransformPoint({offset.x, offset.y, 0.0f});
    *lastKnown = world;
    from = RootCanvasOf(parent.Get());
  }
  platform::Ref<platform::GameObject> coin;
  if (platform::Templates::Has(TemplateGetCoinEffect2))
    coin = platform::Instantiate(TemplateGetCoinEffect2, &target->GetTransform());
  // Without a template an empty object flies instead, which keeps the timing, sounds and landing
  // the same.
  if (!coin) coin = platform::GameObject::Create("Coin", target.Get());
  coin->GetTransform().SetPosition(ReseatOnCanvas(world, from, RootCanvasOf(target.Get())));
  SoundSFX::Play(SFXIndex::GetCoinStart);
  // Read after the world position is set, because the curve runs in the target's local space,
  // where COIN_END is given.
  const platform::Vec3 start = coin->GetTransform().LocalPosition();
  // Level with the end in x and 50 below the start in y: from (200, -300) the control point is
  // (-90, -350), so the coin dips before it rises to the target.
  const platform::Vec3 control{COIN_END.x, start.y - 50.0f, 0.0f};
  float t = 0.0f;
  while (t < 1.0f) {
    // The coin is a child of the target and may vanish during the wait; the landing steps below
    // still run.
    if (!coin) break;
    coin->GetTransform().SetLocalPosition(
        UtilManager::Bezier(std::clamp(t, 0.0f, 1.0f), start, control, COIN_END));
    t += platform::Time::DeltaTime();
    co_await platform::NextFrame();
  }
  if (coin) platform::Destroy(coin.Get());
  SoundSFX::Play(SFXIndex::GetCoinEnd);
  platform::Ref<platform::GameObject> burst;
  if (target && platform::Templates::Has(TemplateGetCoinEffect3)) {
    burst = platform::Instantiate(TemplateGetCoinEffect3, &target->GetTransform());
    if (burst) burst->GetTransform().SetLocalPosition({COIN_END.x, COIN_END.y, -2.0f});
  }
  // The first landing already lifts the hold on the coin display; later ones find it lifted.
  holdOnUpdateCoin = false;
  // Counts flights that finished, not the coins they stand for.
  ++coinsLanded;
  co_await platform::Seconds(0.5f);
  if (burst) platform::Destroy(burst.Get());
}

// ---- pause and resume ---------------------------------------------------------------------

void UIManager::OnApplicationPause(bool paused) {
  if (!IsInit) return;
  // A clock set on the manager takes precedence, which lets the time away be scripted.
  const platform::Clock& now = clock != nullptr ? *clock : ClockNow();
  if (paused) {
    AppEventManager::m_TempBox.remotePushAs = app_event::SessionStartedAs::Resumed;
    appPauseLastTime = now.Now();
    IsAppPause = true;
    return;
  }
  // A resume without a recorded pause has no start time to measure from.
  if (!IsAppPause) return;
  PlayerDataManager::SetSessionStartDateTimeString();
  const auto away = now.Now() - appPauseLastTime;
  const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(away).count();
  // Whole minutes are compared and the rest is cut off: 29 min 59 s counts as 29. The hours sent
  // below are cut in the same way, so 90 minutes is sent as 1.
  if (minutes >= ServerDataTable::Instance().SessionTimeMinute) {
    PlayerDataManager::Instance().IsFirstSession = false;
    const auto hours = std::chrono::duration_cast<std::chrono::hours>(away).count();
    AppEventManager::Instance().SendAppEventPlayerSessionStart(
        static_cast<int>(hours), app_event::SessionStartedAs::Resumed);
    AppEventManager::Instance().SendAppEventPlayerADSource();
    PlayerDataManager::SetSessionEndDateTimeString();
  }
  // Cleared so that a second resume does not count the same absence again.
  IsAppPause = false;
  // Compared at full precision, so 23 h 59 min is not yet a day.
  if (away >= std::chrono::hours(24)) {
    const bool game = InScene(SceneType::Game);
    const bool title = InScene(SceneType::Title);
    const bool decided = GameMain::main != nullptr && GameMain::main->isGameResult;
    // A level still being played and the title scene are left alone; a level whose result is
    // decided is treated like the lobby.
    if ((!game && !title) || (game && decided)) {
      // Raised before the table check is called, so the flag is already visible to it.
      refreshLobby = true;
      onResumeTableCheck();
    }
  }
}

void UIManager::OnApplicationQuit() {
  PlayerDataManager::SetSessionEndDateTimeString();
  // Flushing comes after the session end is recorded, and is skipped when no services are
  // registered.
  if (platform::PlatformServices* services = AppServices::Get()) services->Prefs().Flush();
}

}  // namespace plumvale
